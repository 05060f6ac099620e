/*
 * Hands tweens that move, punch or turn objects to the tween library, and settles or stops them
 * afterwards. A Play that starts something calls the base Play first, then builds its tween
 * directly or after a delay. The two punches answer the completion with a short return tween,
 * while the curved swing ends through its own tween's callback. The OnDestroy methods here kill
 * through the stored handles, so a new tween has to be stored to be stoppable.
 */
#include "ui/effects/TransformTweenEffects.h"

#include "platform/engine/Debug.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/TransformTweens.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Effects {

namespace {

using Engine::ObjectPtr;
using Engine::Transform;
using Engine::TransformTweens;
using Engine::Vector3;

// A tween of the world rotation of `transform` (about z) to `degrees`.
Engine::Tween WorldRotateTo(Transform& transform, float degrees, float seconds) {
    // Getter and setter test the pointer on every call, so a tween that outlives the object reads
    // 0 and writes nothing.
    ObjectPtr<Transform> weak(&transform);
    return BaseEffect::Tweens()
        .To<float>([weak] { return weak ? weak->RotationZ() : 0.0f; },
                   [weak](float value) {
                       if (Transform* t = weak.Get()) {
                           Support::SetWorldRotationZ(*t, value);
                       }
                   },
                   degrees, seconds)
        .SetTarget(&transform);
}

} // namespace

// --- RectTransitionMove -----------------------------------------------------------------------------------

void RectTransitionMove::Play() {
    // On this path the base Play is not reached; the call only ends the move in progress.
    if (isMoved_) {
        Interrupting();
        return;
    }
    BaseEffect::Play();
    Do();
    // Set after Do, because Init inside it clears the flag; set earlier, the next Play would start
    // over instead of jumping to the end.
    isMoved_ = true;
}

void RectTransitionMove::Do() {
    Init();
    MoveAfterDelay();
}

void RectTransitionMove::Init() {
    isMoved_ = false;
    PutOnStart();
}

void RectTransitionMove::Complete() {
    BaseEffect::Complete();
    isMoved_ = false;
    PutOnTarget();
}

void RectTransitionMove::Interrupting() {
    isMoved_ = false;
    // Killed before the placing, or a running move could write its own position over the end
    // marker's.
    KillAndClear();
    PutOnTarget();
}

// --- PunchRectTransitionMove ------------------------------------------------------------------------------

void PunchRectTransitionMove::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, MoveToRect, FromRect, RectToMove);
}

void PunchRectTransitionMove::Play() {
    BaseEffect::Play();
    Do();
}

void PunchRectTransitionMove::Do() {
    // The punch is built only when the delay is over, so Move reads the marker's position then and
    // not at the play.
    pendingStart_ = Support::CallLater(*this, Delay(), [](PunchRectTransitionMove& effect) { effect.Move(); });
}

void PunchRectTransitionMove::Move() {
    Transform* moved = RectToMove.Get();
    Transform* by = MoveToRect.Get();
    if (moved == nullptr || by == nullptr) {
        return;
    }
    // The marker's position serves as an offset, not a destination: (0, 30, 0) swings the object
    // by up to 30 units in y around where it stands.
    const Vector3 punch = WorldOrLockal ? by->Position() : by->LocalPosition();
    rectToMoveTween_ = TransformTweens::PunchPosition(Tweens(), *moved, punch, Duration(), Vibrato, Elasticity);
    if (EaseOrCurve) {
        rectToMoveTween_.SetEase(EaseType, overshot);
    } else {
        rectToMoveTween_.SetEase(curve);
    }
    rectToMoveTween_.SetUpdate(ignoreUpdate);
}

void PunchRectTransitionMove::Complete() {
    BaseEffect::Complete();
    Transform* moved = RectToMove.Get();
    Transform* from = FromRect.Get();
    // The return uses world positions whatever `WorldOrLockal` says; without `FromRect` the object
    // stays where the punch left it.
    if (moved != nullptr && from != nullptr) {
        rectToMoveTween_ = TransformTweens::MoveTo(*moved, from->Position(), ReturnSeconds);
    }
}

void PunchRectTransitionMove::KillAndClear() {
    // During the delay only the pending start is active, later only the punch; killing both covers
    // either phase, as an empty or finished handle is ignored.
    TweenerExtensions::KillAndClear(pendingStart_);
    TweenerExtensions::KillAndClear(rectToMoveTween_);
    BaseEffect::Interrupting(0);
}

void PunchRectTransitionMove::OnDestroy() {
    KillAndClear();
}

// --- PunchTweenRotate -------------------------------------------------------------------------------------

void PunchTweenRotate::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, GetTransform);
}

void PunchTweenRotate::Play() {
    BaseEffect::Play();
    Transform* turned = GetTransform.Get();
    if (turned == nullptr) {
        return;
    }
    punchTween_ = TransformTweens::PunchRotation(Tweens(), *turned, ToRotate.z, Duration(), vibrato, elasticity);
    // Reads the `delay` field, since Delay() returns the duration here. With duration 0.5 and
    // delay 0.2 the punch runs from 0.2 to 0.7 s, and the completion comes at 1.0 s.
    punchTween_.SetEase(EaseType).SetDelay(delay);
}

void PunchTweenRotate::Complete() {
    BaseEffect::Complete();
    if (Transform* turned = GetTransform.Get()) {
        // The return tween takes over the handle, so OnDestroy can stop it too.
        punchTween_ = WorldRotateTo(*turned, 0, ReturnSeconds);
    }
}

void PunchTweenRotate::OnDestroy() {
    TweenerExtensions::KillAndClear(punchTween_);
}

// --- RotateCurved -----------------------------------------------------------------------------------------

void RotateCurved::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, GetTransform, completeEffect);
}

void RotateCurved::Start() {
    if (autostart) {
        Play();
    }
    // Reading the rotation after Play is in time: Play only sets the tween up, and Flow uses the
    // start rotation in later updates.
    if (Transform* turned = GetTransform.Get()) {
        startRotation_ = turned->LocalRotationZ();
    }
}

void RotateCurved::Play() {
    BaseEffect::Play();
    // The old swing has to go before the reset, or it would keep writing `progress_` alongside the
    // new one.
    TweenerExtensions::KillAndClear(tweenDo_);
    progress_ = 0;
    ObjectPtr<RotateCurved> self(this);
    tweenDo_ = Tweens().To<float>([self] { return self ? self->progress_ : 0.0f; },
                                  [self](float value) {
                                      if (RotateCurved* effect = self.Get()) {
                                          effect->progress_ = value;
                                      }
                                  },
                                  1.0f, Duration());
    tweenDo_.SetLoops(GetLoops(), loopType)
        .SetDelay(Delay())
        .SetTarget(this)
        .OnUpdate([self] {
            if (RotateCurved* effect = self.Get()) {
                effect->Flow();
            }
        })
        .OnComplete([self] {
            if (RotateCurved* effect = self.Get()) {
                effect->CompleteSwing();
            }
        });
}

void RotateCurved::Flow() {
    if (Transform* turned = GetTransform.Get()) {
        // With a start rotation of 10, a z of 30 and a curve value of 0.5 the angle is 25; a curve
        // that ends at 0 brings it back to 10.
        Support::SetWorldRotationZ(*turned, startRotation_ + ToRotate.z * curve.Evaluate(progress_));
    }
}

void RotateCurved::CompleteSwing() {
    TweenerExtensions::KillAndClear(tweenDo_);
    // A follow-up effect replaces the turn back, so the rotation stays at the curve's last value
    // unless that effect changes it.
    if (completeEffect) {
        Support::PlayFollowUp(completeEffect);
        return;
    }
    if (Transform* turned = GetTransform.Get()) {
        tweenDo_ = WorldRotateTo(*turned, startRotation_, ReturnSeconds);
    }
}

void RotateCurved::OnDestroy() {
    TweenerExtensions::KillAndClear(tweenDo_);
}

// --- RotateEffect -----------------------------------------------------------------------------------------

void RotateEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, RotationTransform);
}

void RotateEffect::Play() {
    BaseEffect::Play();
    if (isDebug) {
        Engine::Debug::LogError("ColockRotate", this);
    }
    Transform* turned = RotationTransform.Get();
    if (restarted) {
        // Killed before the reset, or the previous rotation would turn the object away from 0
        // again.
        TweenerExtensions::KillAndClear(tween_);
        if (turned != nullptr) {
            Support::SetWorldRotationZ(*turned, 0);
        }
    }
    if (turned == nullptr) {
        Engine::Debug::Log("RotationTransform is empty", this);
        return;
    }
    if (loopType == Engine::LoopType::Incremental) {
        // About its own axis, added to where it stands, again with every pass.
        tween_ = TransformTweens::LocalRotateTo(*turned, ToRotateVector.z, Duration());
        // Relative makes z an amount to add: from 30 degrees with z = 90, the passes end at 120,
        // 210 and so on.
        tween_.SetRelative();
    } else if (isLockal) {
        tween_ = TransformTweens::LocalRotateTo(*turned, ToRotateVector.z, Duration());
    } else {
        tween_ = WorldRotateTo(*turned, ToRotateVector.z, Duration());
    }
    // Only `EaseType` shapes the rotation; `EaseOrCurve`, `curve` and `overshot` are not read
    // here.
    tween_.SetLoops(GetLoops(), loopType).SetEase(EaseType);
}

void RotateEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(tween_);
}

} // namespace Corvella::Effects
