/*
 * Moves a target between two anchors by running four tweens side by side: world x, world y,
 * rotation and scale. The play methods start coroutines; `Animate` places the target, waits out
 * the delay and hands over to `Fly`, which starts the tweens and leaves the ending to the y
 * tween's completion. Anchors, target and linked effects can vanish while a coroutine waits, so
 * they are read again after each wait. `KillAndClear` is the common clean-up for interruption,
 * disabling and destruction.
 */
#include "farm/scene/helpers/MoveByCurveEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/TransformTweens.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Tillora {

using Effects::TweenerExtensions;
using Engine::ObjectPtr;
using Engine::Transform;
using Engine::Vector3;

namespace {

// A tween of one axis of the transform's world position.
Engine::Tween AxisTo(Transform& transform, bool xAxis, float value, float duration) {
    // The tween can outlive the transform, so both lambdas test this pointer: the getter then
    // gives 0 and the setter does nothing.
    const ObjectPtr<Transform> moved(&transform);
    return Effects::BaseEffect::Tweens()
        .To<float>([moved, xAxis] { return moved ? (xAxis ? moved->Position().x : moved->Position().y) : 0.0f; },
                   [moved, xAxis](float v) {
                       if (Transform* t = moved.Get()) {
                           // The x and y tweens share one position, so each reads it afresh and
                           // changes its own axis only. From (2, 5), x writing 3 gives (3, 5),
                           // then y writing 6 gives (3, 6); a position kept from earlier would
                           // undo the other tween's step.
                           Vector3 p = t->Position();
                           (xAxis ? p.x : p.y) = v;
                           t->SetPosition(p);
                       }
                   },
                   value, duration)
        .SetTarget(&transform);
}

} // namespace

// Copies the settings only. The event, tweens and coroutines start out empty, so a copy never
// shares a running flight. A new setting must be added to this list or clones lose it.
MoveByCurveEffect::MoveByCurveEffect(const MoveByCurveEffect& other)
    : BaseEffect(other), startAnchor(other.startAnchor), endAnchor(other.endAnchor), Target(other.Target),
      StartEffect(other.StartEffect), EndEffect(other.EndEffect), xEase(other.xEase), yEase(other.yEase),
      startScale(other.startScale), endScale(other.endScale), startEulerAngle(other.startEulerAngle),
      endEulerAngle(other.endEulerAngle), forwardBackDelay(other.forwardBackDelay),
      disableObjectOnEnd(other.disableObjectOnEnd), enabledByStart(other.enabledByStart) {}

// The copied pointers still name the original's objects; this swaps in their counterparts from the
// clone map.
void MoveByCurveEffect::OnCloned(const Engine::CloneMap& map) {
    startAnchor.Reset(map.Remap(startAnchor.Get()));
    endAnchor.Reset(map.Remap(endAnchor.Get()));
    Target.Reset(map.Remap(Target.Get()));
    StartEffect.Reset(map.Remap(StartEffect.Get()));
    EndEffect.Reset(map.Remap(EndEffect.Get()));
}

// Also called by `Interrupting` to reset the target, so it must stay fit to run more than once.
void MoveByCurveEffect::Start() {
    BaseEffect::Start();
    if (Engine::GameObject* target = Target.Get()) {
        target->SetActive(enabledByStart);
    }
}

void MoveByCurveEffect::Play() {
    BaseEffect::Play();
    if (GetGameObject() != nullptr && GetGameObject()->ActiveInHierarchy()) {
        animateRoutine_ = StartCoroutine(Animate(true, false));
    }
}

void MoveByCurveEffect::ReversePlay() {
    if (GetGameObject() != nullptr && GetGameObject()->ActiveInHierarchy()) {
        reverseAnimateRoutine_ = StartCoroutine(Animate(false, false));
    }
}

void MoveByCurveEffect::PlayForwardAndBack() {
    if (GetGameObject() != nullptr && GetGameObject()->ActiveInHierarchy()) {
        forwardAndReverseAnimateRoutine_ = StartCoroutine(ForwardAndReverse());
    }
}

// The forward routine ends once its tweens have started, not when they land. With a duration of 1
// s and a `forwardBackDelay` of 1.5 s, the way back begins 0.5 s after landing, and its own
// `Delay()` then comes on top.
Engine::Routine MoveByCurveEffect::ForwardAndReverse() {
    animateRoutine_ = StartCoroutine(Animate(true, false));
    {
        Engine::WaitForRoutine forward{animateRoutine_};
        co_await forward;
    }
    {
        Engine::WaitForSeconds pause{forwardBackDelay};
        co_await pause;
    }
    reverseAnimateRoutine_ = StartCoroutine(Animate(false, disableObjectOnEnd));
    {
        Engine::WaitForRoutine reverse{reverseAnimateRoutine_};
        co_await reverse;
    }
    Engine::NextFrame frame;
    co_await frame;
}

Engine::Routine MoveByCurveEffect::Animate(bool forward, bool disableAtEnd) {
    Engine::GameObject* target = Target.Get();
    if (target == nullptr) {
        co_return;
    }
    // Swapping the eases makes the way back retrace the curve. With the default eases, halfway
    // through the forward time x has covered 0.75 of its way and y 0.25. Halfway back, x has
    // returned 0.25 and y 0.75, which is the same point. Unswapped eases would bend the return the
    // other way.
    const Flight flight = forward ? Flight{startAnchor.Get(), endAnchor.Get(), startEulerAngle, endEulerAngle,
                                           startScale,        endScale,        xEase,           yEase}
                                  : Flight{endAnchor.Get(), startAnchor.Get(), endEulerAngle, startEulerAngle,
                                           endScale,        startScale,        yEase,         xEase};
    Transform* moved = target->GetTransform();
    // Without the anchor it starts from, the run starts where the target is.
    if (flight.from != nullptr) {
        moved->SetPosition(flight.from->Position());
    }
    // Only the z part of the angles is used.
    moved->SetLocalRotationZ(flight.fromAngle.z);
    moved->SetLocalScale(flight.fromScale);
    {
        Engine::WaitForSeconds wait{Delay()};
        co_await wait;
    }
    if (Effects::BaseEffect* effect = StartEffect.Get()) {
        effect->Play();
    }
    // Read again because the target may have been destroyed during the delay or by the start
    // effect; the earlier raw pointer would then dangle.
    if ((target = Target.Get()) == nullptr) {
        co_return;
    }
    target->SetActive(true);
    // The anchor may have gone during the delay.
    Transform* to = forward ? endAnchor.Get() : startAnchor.Get();
    if (to != nullptr) {
        // `flight.to` dates from before the delay, so a copy gets the fresh anchor. Its `from` may
        // be stale by now, but `Fly` doesn't read it.
        Flight now = flight;
        now.to = to;
        Fly(now, disableAtEnd, forward);
    }
    started_.Raise();
}

// Needs a live `Target` and a non-null `flight.to`, as it dereferences both untested; `Animate`
// checks them just before the call.
void MoveByCurveEffect::Fly(const Flight& flight, bool disableAtEnd, bool keep) {
    Transform& moved = *Target->GetTransform();
    const float seconds = Duration();
    // Read once, so the flight doesn't follow an anchor that moves later.
    const Vector3 end = flight.to->Position();
    Engine::Tween x = AxisTo(moved, true, end.x, seconds).SetEase(flight.xEase).SetUpdate(ignoreUpdate);
    Engine::Tween y = AxisTo(moved, false, end.y, seconds).SetEase(flight.yEase).SetUpdate(ignoreUpdate);
    Engine::Tween rotate =
        Engine::TransformTweens::LocalRotateTo(moved, flight.toAngle.z, seconds).SetUpdate(ignoreUpdate);
    Engine::Tween scale = Engine::TransformTweens::ScaleTo(moved, flight.toScale, seconds).SetUpdate(ignoreUpdate);
    const ObjectPtr<MoveByCurveEffect> self(this);
    y.OnComplete([self, disableAtEnd] {
        MoveByCurveEffect* effect = self.Get();
        if (effect == nullptr) {
            return;
        }
        if (Effects::BaseEffect* end = effect->EndEffect.Get()) {
            end->Play();
        }
        if (Engine::GameObject* target = effect->Target.Get()) {
            target->SetActive(!disableAtEnd);
        }
    });
    if (keep) {
        tweenMoveX_ = x;
        tweenMoveY_ = y;
        tweenRotate_ = rotate;
        tweenScale_ = scale;
    }
}

// Handles are emptied as well as stopped, so a second call, such as destruction after disabling,
// finds nothing left to do.
void MoveByCurveEffect::KillAndClear() {
    TweenerExtensions::KillAndClear(tweenMoveX_);
    TweenerExtensions::KillAndClear(tweenMoveY_);
    TweenerExtensions::KillAndClear(tweenRotate_);
    TweenerExtensions::KillAndClear(tweenScale_);
    for (Engine::Coroutine* routine : {&forwardAndReverseAnimateRoutine_, &reverseAnimateRoutine_, &animateRoutine_}) {
        if (routine->IsRunning()) {
            StopCoroutine(*routine);
        }
        *routine = Engine::Coroutine();
    }
}

// Stopping comes before the reset. This class's `Start` sets only whether the target is active; it
// doesn't move the target back.
void MoveByCurveEffect::Interrupting() {
    BaseEffect::Interrupting();
    KillAndClear();
    Start();
}

void MoveByCurveEffect::OnDisable() {
    BaseEffect::OnDisable();
    KillAndClear();
}

void MoveByCurveEffect::OnDestroy() {
    KillAndClear();
    BaseEffect::OnDestroy();
}

} // namespace Corvella::Tillora
