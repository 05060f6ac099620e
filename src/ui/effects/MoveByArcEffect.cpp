/*
 * Flies an object from a start to an end position, straight or along a curve, while turning it
 * about z and optionally scaling it. PlayFrom puts the object on the start, waits out the delay
 * and calls StartMove, which tweens a plain progress value from 0 to 1; ApplyProgress turns that
 * value into position, scale and rotation. Arrival then plays the follow-up, and CompletionEvents
 * hides the object if asked and runs the callback. Anchor positions are also remembered in
 * `initPos_` and `endPos_` for flights that lack an anchor. The list effect applies staggered
 * delays to several such moves.
 */
#include "ui/effects/MoveByArcEffect.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/TweenerExtensions.h"

#include <algorithm>

namespace Corvella::Effects {

using Engine::Transform;
using Engine::Vector3;

namespace {
// A half width of 30 gives a value between -30 and 30; a half width of 0 adds nothing.
float RandomSpread(float halfWidth) {
    return Engine::Random::Range(-halfWidth, halfWidth);
}

// Quadratic curve by repeated interpolation. It bends towards `c` without reaching it: with s = 0,
// c = 10, e = 0 and t = 0.5, both a and b are 5, so the peak is 5.
Vector3 Bezier(Vector3 s, Vector3 c, Vector3 e, float t) {
    const Vector3 a = s + (c - s) * t;
    const Vector3 b = c + (e - c) * t;
    return a + (b - a) * t;
}

// Sets the world rotation about z (the parents' rotation taken out).
void SetWorldRotationZ(Transform& t, float degrees) {
    const Transform* parent = t.Parent();
    // With the parent at 30 degrees, a wanted 90 becomes a local 60.
    t.SetLocalRotationZ(parent ? degrees - parent->RotationZ() : degrees);
}
} // namespace

// Lists what a copy takes over: settings and references. The remembered positions, the rolled
// middle point and the tweens are left out, as they belong to one running instance. A new setting
// has to be added here by hand, or copies fall back to its default.
MoveByArcEffect::MoveByArcEffect(const MoveByArcEffect& other)
    : TweenBaseEffect(other), delayDissable(other.delayDissable), disableOnComplete(other.disableOnComplete),
      disableOnStart(other.disableOnStart), isScaled(other.isScaled), middleRandom(other.middleRandom),
      startScale(other.startScale), middleScale(other.middleScale), endScale(other.endScale),
      startEulerAngle(other.startEulerAngle), endEulerAngle(other.endEulerAngle), transform_(other.transform_),
      target_(other.target_), origin_(other.origin_), useMiddle_(other.useMiddle_),
      isMiddleScale_(other.isMiddleScale_), middle_(other.middle_), onStartEffect_(other.onStartEffect_),
      onCompleteEffect_(other.onCompleteEffect_) {}

void MoveByArcEffect::OnCloned(const Engine::CloneMap& map) {
    transform_.Reset(map.Remap(transform_.Get()));
    target_.Reset(map.Remap(target_.Get()));
    origin_.Reset(map.Remap(origin_.Get()));
    onStartEffect_.Reset(map.Remap(onStartEffect_.Get()));
    onCompleteEffect_.Reset(map.Remap(onCompleteEffect_.Get()));
}

void MoveByArcEffect::SetStartAnchor(Transform* anchor) {
    // A null anchor clears the reference but keeps the position remembered from the previous one.
    origin_.Reset(anchor);
    if (anchor != nullptr) {
        initPos_ = anchor->Position();
    }
}

void MoveByArcEffect::SetEndAnchor(Transform* anchor) {
    target_.Reset(anchor);
    if (anchor != nullptr) {
        endPos_ = anchor->Position();
    }
}

void MoveByArcEffect::SetScale(Vector3 start, Vector3 middle, Vector3 end, bool easyOrCurve, Engine::Ease ease,
                               bool isscaled, bool isMiddleScale) {
    (void)easyOrCurve;
    (void)ease;
    startScale = start;
    middleScale = middle;
    endScale = end;
    isScaled = isscaled;
    isMiddleScale_ = isMiddleScale;
}

void MoveByArcEffect::SetRotationAngles(Vector3 startAngle, Vector3 endAngle, Vector3 randomStartEulerAngle) {
    const float x = RandomSpread(randomStartEulerAngle.x);
    const float y = RandomSpread(randomStartEulerAngle.y);
    const float z = RandomSpread(randomStartEulerAngle.z);
    // Rolled once per call, not per play, so replays share the same start angle. A start z of 10
    // with a spread of 20 lands between -10 and 30; the flight uses just the z parts.
    startEulerAngle = startAngle + Vector3{x, y, z};
    endEulerAngle = endAngle;
}

void MoveByArcEffect::SetMovedActive(bool active) {
    if (Transform* moved = transform_.Get()) {
        moved->GetGameObject()->SetActive(active);
    }
}

void MoveByArcEffect::SetStartState() {
    Transform* moved = transform_.Get();
    if (moved == nullptr) {
        return;
    }
    // Without a start anchor the object stays at its parent's origin; with one, the world position
    // set below replaces this.
    moved->SetLocalPosition(Vector3::Zero());
    moved->GetGameObject()->SetActive(true);
    if (Transform* origin = origin_.Get()) {
        moved->SetPosition(origin->Position());
    }
    moved->SetLocalScale(startScale);
}

void MoveByArcEffect::Start() {
    if (disableOnStart) {
        SetMovedActive(false);
    }
    if (Transform* target = target_.Get()) {
        endPos_ = target->Position();
    }
    if (Transform* origin = origin_.Get()) {
        initPos_ = origin->Position();
    }
}

void MoveByArcEffect::Play() {
    PlayFrom(false);
}

void MoveByArcEffect::Play(Vector3 vector, bool forced) {
    (void)vector;
    (void)forced;
    // Starts from the remembered position, so this overload works without a start anchor; the
    // arguments do not affect the flight.
    PlayFrom(true);
}

void MoveByArcEffect::Play(float delayValue, float durationValue) {
    // The values are stored in the settings, so later plays without arguments use them too.
    delay = delayValue;
    duration = durationValue;
    Play();
}

void MoveByArcEffect::PlayFrom(bool rememberedStart) {
    if (!IsAlive()) {
        return;
    }
    // An effect with no object assigned moves its own transform, and keeps it as the moved object
    // from then on.
    if (!transform_) {
        transform_.Reset(GetTransform());
    }
    Transform* origin = origin_.Get();
    if (!rememberedStart && origin == nullptr) {
        Engine::Debug::LogError(ClassName() + " " + ObjectName() + " has no start anchor to move from", this);
        return;
    }
    // Done before the delay, so the object waits at the start and not where the last flight left
    // it.
    transform_->SetPosition(rememberedStart ? initPos_ : origin->Position());
    if (Delay() > 0) {
        Engine::ObjectPtr<MoveByArcEffect> self(this);
        tweenDelay_ = Tweens().DelayedCall(
            delay,
            [self] {
                if (auto* e = self.Get()) {
                    e->StartMove();
                }
            },
            true);
    } else {
        StartMove();
    }
}

void MoveByArcEffect::StartMove() {
    Transform* moved = transform_.Get();
    // Checked again here because the object may have gone during the delay.
    if (moved == nullptr) {
        Engine::Debug::LogError(ClassName() + " " + ObjectName() + " has no object to move", this);
        return;
    }
    moved->GetGameObject()->SetActive(true);
    if (isScaled) {
        moved->SetLocalScale(startScale);
    }
    SetWorldRotationZ(*moved, startEulerAngle.z);
    const float x = middle_.x + RandomSpread(middleRandom.x);
    const float y = middle_.y + RandomSpread(middleRandom.y);
    // Rolled for each flight and kept in a field, since the steps of one flight must bend towards
    // the same point.
    middleRand_ = Vector3{x, y, 0};

    Engine::ObjectPtr<MoveByArcEffect> self(this);
    tweenMove_ = Tweens().To<float>([] { return 0.0f; },
                                    [self](float p) {
                                        if (auto* e = self.Get()) {
                                            e->ApplyProgress(p);
                                        }
                                    },
                                    1.0f, duration);
    // With neither an ease chosen nor keys in the curve, the tween keeps its default ease.
    if (EaseOrCurve) {
        tweenMove_.SetEase(EaseType);
    } else if (!curve.Empty()) {
        tweenMove_.SetEase(curve);
    }
    tweenMove_.SetTarget(moved)
        .OnStart([self] {
            if (auto* e = self.Get()) {
                if (BaseEffect* start = e->onStartEffect_.Get()) {
                    start->Play();
                }
            }
        })
        .OnComplete([self] {
            if (auto* e = self.Get()) {
                e->Arrival();
            }
        });
}

void MoveByArcEffect::ApplyProgress(float p) {
    Transform* moved = transform_.Get();
    if (moved == nullptr) {
        return;
    }
    // An ease that overshoots is held at the ends: a progress of 1.1 counts as 1, so the object
    // does not fly past its target.
    const float t = std::clamp(p, 0.0f, 1.0f);
    Transform* origin = origin_.Get();
    Transform* target = target_.Get();
    // With both anchors present their positions are read at each step, so the flight follows
    // anchors that move. If either is missing, both ends come from the remembered positions.
    const bool follow = origin != nullptr && target != nullptr;
    const Vector3 s = follow ? origin->Position() : initPos_;
    const Vector3 e = follow ? target->Position() : endPos_;
    moved->SetPosition(useMiddle_ ? Bezier(s, middleRand_, e, t) : s + (e - s) * t);
    if (isScaled) {
        moved->SetLocalScale(isMiddleScale_ ? Bezier(startScale, middleScale, endScale, t)
                                            : startScale + (endScale - startScale) * t);
    }
    // Interpolates the numbers and does not look for the shorter turn: from 350 to 10 the object
    // passes 180 at half way.
    SetWorldRotationZ(*moved, startEulerAngle.z + (endEulerAngle.z - startEulerAngle.z) * t);
}

// The follow-up plays on arrival, while `delayDissable` holds back just the hiding and the
// completion callback.
void MoveByArcEffect::Arrival() {
    if (BaseEffect* complete = onCompleteEffect_.Get()) {
        complete->Play();
    }
    if (delayDissable > 0) {
        Engine::ObjectPtr<MoveByArcEffect> self(this);
        tweenDelayDissable_ = Tweens().DelayedCall(
            delayDissable,
            [self] {
                if (auto* e = self.Get()) {
                    e->CompletionEvents();
                }
            },
            true);
    } else {
        CompletionEvents();
    }
}

void MoveByArcEffect::CompletionEvents() {
    // Hidden before the callback runs, so a callback that shows the object again has the last
    // word.
    if (disableOnComplete) {
        SetMovedActive(false);
    }
    RunCompletionCallback();
}

void MoveByArcEffect::AllKillAndCleaR() {
    TweenerExtensions::KillAndClear(tweenMove_);
    TweenerExtensions::KillAndClear(tweenDelay_);
    TweenerExtensions::KillAndClear(tweenDelayDissable_);
}

void MoveByArcEffect::Interrupting() {
    // Stops a waiting, flying or arrived effect alike; the completion callback is not run from
    // here, and the interruption is passed on to the follow-up.
    AllKillAndCleaR();
    if (disableOnComplete) {
        SetMovedActive(false);
    }
    if (BaseEffect* complete = onCompleteEffect_.Get()) {
        complete->Interrupting();
    }
}

void MoveByArcEffect::ResetState() {
    Transform* moved = transform_.Get();
    Transform* origin = origin_.Get();
    if (moved == nullptr) {
        return;
    }
    // The anchor's coordinates relative to its parent, used as world coordinates.
    if (origin != nullptr) {
        moved->SetPosition(origin->LocalPosition());
    }
    moved->SetLocalScale(startScale);
}

// MoveByArcSetupListEffect

MoveByArcSetupListEffect::MoveByArcSetupListEffect(const MoveByArcSetupListEffect& other)
    : BaseEffect(other), moveByArcEffects(other.moveByArcEffects), delayRow(other.delayRow),
      durationRow(other.durationRow), setOnlyEnabled(other.setOnlyEnabled) {}

void MoveByArcSetupListEffect::OnCloned(const Engine::CloneMap& map) {
    for (auto& move : moveByArcEffects) {
        move.Reset(map.Remap(move.Get()));
    }
}

void MoveByArcSetupListEffect::SetStartAnchor(Transform* anchor) {
    for (const auto& move : moveByArcEffects) {
        if (MoveByArcEffect* m = move.Get()) {
            m->SetStartAnchor(anchor);
        }
    }
}

void MoveByArcSetupListEffect::SetEndAnchor(Transform* anchor) {
    for (const auto& move : moveByArcEffects) {
        if (MoveByArcEffect* m = move.Get()) {
            m->SetEndAnchor(anchor);
        }
    }
}

void MoveByArcSetupListEffect::SetupRowDelays() {
    for (std::size_t i = 0; i < moveByArcEffects.size(); ++i) {
        MoveByArcEffect* move = moveByArcEffects[i].Get();
        if (move == nullptr) {
            continue;
        }
        if (!setOnlyEnabled || move->GetGameObject()->ActiveSelf()) {
            // The delay comes from the position in the list, and skipped entries still take up a
            // place: with a `delayRow` of 0.1, index 3 gets 0.3 even if index 1 is empty.
            move->SetDelay(delayRow * static_cast<float>(i));
            move->SetDuration(durationRow);
        }
    }
}

void MoveByArcSetupListEffect::Play() {
    BaseEffect::Play();
    // Iterates over a copy, so a play that leads to a change of the list cannot upset the loop.
    const auto moves = moveByArcEffects;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (MoveByArcEffect* move = moves[i].Get()) {
            // Overwrites each move's own delay and duration, and does not consult
            // `setOnlyEnabled`.
            move->Play(delayRow * static_cast<float>(i), durationRow);
        }
    }
}

} // namespace Corvella::Effects
