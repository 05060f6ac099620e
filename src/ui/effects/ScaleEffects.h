#pragma once

// Effects that scale an object from `FromScale` to `ToScale` over the duration after the delay (a delayed
// call on unscaled time), on game time: ScaleCurveEffect shaped by the curve, ScaleTweenEffect by the ease
// (with the overshoot when `useOvershot`) and with three follow-up effects. Both pause a running scale when
// the component is disabled (enabling does not resume it).

#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "ui/effects/RunTime.h"
#include "ui/effects/TweenBaseEffect.h"

namespace Corvella::Effects {

// A new play replaces the pending start without stopping a running scale. Without a duration it sets
// `ToScale` and plays `onComplete` at once. The word-game dropdown reverses it with InvertScales.
class ScaleCurveEffect : public TweenBaseEffect {
public:
    ScaleCurveEffect() = default;
    ScaleCurveEffect(const ScaleCurveEffect&) = default;

    Engine::ObjectPtr<Engine::Transform> transform;
    Engine::ObjectPtr<BaseEffect> onComplete;
    Engine::Vector3 FromScale;
    Engine::Vector3 ToScale;

    using BaseEffect::Play;
    void Play() override;
    // Swaps FromScale and ToScale.
    void InvertScales();

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Do();

    RunTime<Engine::Tween> tween_;
    RunTime<Engine::Tween> tweenDelay_;
};

// A new play first completes the previous one (a pending start runs at once, a running scale jumps to
// `ToScale` and plays `onComplete`), then starts again from `FromScale`. `onStart` plays when the scale
// starts, `onUpdate` on every update while it runs, `onComplete` at its end; without a duration it sets
// `ToScale` and plays only `onComplete`.
class ScaleTweenEffect : public TweenBaseEffect {
public:
    ScaleTweenEffect() = default;
    ScaleTweenEffect(const ScaleTweenEffect&) = default;

    bool useOvershot = false;
    Engine::ObjectPtr<Engine::Transform> transform;
    Engine::ObjectPtr<BaseEffect> onStart;
    Engine::ObjectPtr<BaseEffect> onComplete;
    Engine::ObjectPtr<BaseEffect> onUpdate;
    Engine::Vector3 FromScale;
    Engine::Vector3 ToScale;

    using BaseEffect::Play;
    void Play() override;
    // Fills the effect from code: what it scales, between which scales, how long, eased out-quart.
    void Setup(Engine::Transform* target, Engine::Vector3 fromScale, Engine::Vector3 toScale, float seconds);

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Do();

    RunTime<Engine::Tween> tween_;
    RunTime<Engine::Tween> tweenDelay_;
};

} // namespace Corvella::Effects
