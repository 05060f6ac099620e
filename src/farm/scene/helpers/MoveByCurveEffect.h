#pragma once

// Flies `Target` from the start anchor to the end anchor along a curve: its world x and y are tweened with
// different eases (out-quad on x and in-quad on y by default), while it turns from the start to the end angle
// (about z) and scales from the start to the end scale, all over the effect's duration after its delay. The
// start effect plays and the target is switched on when the flight begins; the end effect plays when the y
// tween ends. ReversePlay flies back the same curve (the eases swapped); PlayForwardAndBack flies there,
// waits `forwardBackDelay` once the forward run has begun its tweens, and flies back (switching the target
// off at the end when `disableObjectOnEnd` is set).
//
// A run whose start anchor is missing starts from the target's own position (the reverse run likewise
// without its end anchor); a forward run without an end anchor, or a reverse one without a start anchor,
// only places the target and plays the start effect. Without a target nothing happens. Started is raised
// by every run once it has begun. Switching the effect off or destroying it stops everything; an
// interruption also puts the target back to its start state (`enabledByStart`). Main thread only.

#include "framework/core/Event.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/RunTime.h"

namespace Corvella::Tillora {

class MoveByCurveEffect : public Effects::BaseEffect {
public:
    MoveByCurveEffect() = default;
    MoveByCurveEffect(const MoveByCurveEffect& other);

    Engine::ObjectPtr<Engine::Transform> startAnchor;
    Engine::ObjectPtr<Engine::Transform> endAnchor;
    Engine::ObjectPtr<Engine::GameObject> Target;
    Engine::ObjectPtr<Effects::BaseEffect> StartEffect;
    Engine::ObjectPtr<Effects::BaseEffect> EndEffect;
    Engine::Ease xEase = Engine::Ease::OutQuad;
    Engine::Ease yEase = Engine::Ease::InQuad;
    Engine::Vector3 startScale{1, 1, 1};
    Engine::Vector3 endScale{1, 1, 1};
    Engine::Vector3 startEulerAngle{};
    Engine::Vector3 endEulerAngle{};
    float forwardBackDelay = 0;
    bool disableObjectOnEnd = false;
    bool enabledByStart = false;

    Engine::Transform* StartAnchor() const { return startAnchor.Get(); }
    void SetStartAnchor(Engine::Transform* anchor) { startAnchor.Reset(anchor); }
    Engine::Transform* EndAnchor() const { return endAnchor.Get(); }
    void SetEndAnchor(Engine::Transform* anchor) { endAnchor.Reset(anchor); }
    float ForwardBackDelay() const noexcept { return forwardBackDelay; }

    Event<>& Started() noexcept { return started_; }

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    void ReversePlay();
    void PlayForwardAndBack();
    void PlayForwardAndBackLocal() { PlayForwardAndBack(); }
    // Kills the kept tweens and stops the runs.
    void KillAndClear();
    void Interrupting() override;

    const Engine::Tween& MoveXTween() const noexcept { return tweenMoveX_; }
    const Engine::Tween& MoveYTween() const noexcept { return tweenMoveY_; }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    struct Flight {
        Engine::Transform* from;
        Engine::Transform* to;
        Engine::Vector3 fromAngle, toAngle, fromScale, toScale;
        Engine::Ease xEase, yEase;
    };
    Engine::Routine Animate(bool forward, bool disableAtEnd);
    Engine::Routine ForwardAndReverse();
    // Starts the tweens of one run; `keep` stores them in the tween fields.
    void Fly(const Flight& flight, bool disableAtEnd, bool keep);

    Effects::RunTime<Event<>> started_;
    Effects::RunTime<Engine::Tween> tweenMoveX_;
    Effects::RunTime<Engine::Tween> tweenMoveY_;
    Effects::RunTime<Engine::Tween> tweenRotate_;
    Effects::RunTime<Engine::Tween> tweenScale_;
    Effects::RunTime<Engine::Coroutine> forwardAndReverseAnimateRoutine_;
    Effects::RunTime<Engine::Coroutine> reverseAnimateRoutine_;
    Effects::RunTime<Engine::Coroutine> animateRoutine_;
};

} // namespace Corvella::Tillora
