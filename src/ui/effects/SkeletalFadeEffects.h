#pragma once

// Effects on a scene skeleton's alpha: SkeletalPlayFadeEffect fades it in, holds it and fades it out (it
// starts no animation), SkeletalColorEffect tweens it from one alpha to another. Both play a follow-up effect
// at their end; neither schedules the base completion.

#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/RunTime.h"

#include <cstdint>

namespace Corvella::Effects {

// After `Delay`: the skeleton's object is switched on, its alpha goes 0 to 1 over `fadeOutTime`, holds for
// Duration - fadeInTime - fadeOutTime (kept within 0..Duration) and goes back to 0 over `fadeInTime`; then
// the object is switched off when `deactivateOnComplete` (on otherwise) and `onCompleteAction` plays.
class SkeletalPlayFadeEffect : public BaseEffect {
public:
    static constexpr std::int32_t INTERVAL_FOR_LATE_UPDATE = 1000;

    SkeletalPlayFadeEffect() = default;
    SkeletalPlayFadeEffect(const SkeletalPlayFadeEffect&) = default;

    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> animationScript;
    float fadeInTime = 0.3f;
    float fadeOutTime = 0.3f;
    bool deactivateOnComplete = false;
    Engine::ObjectPtr<BaseEffect> onCompleteAction;

    using BaseEffect::Play;
    void Play() override;
    // A one-shot animation is posed once (zero step, one rebuild) and frozen; a looping one is left alone.
    void SetIntervalCallForLateUpdate(bool looped);
    // Rebuild every frame, or every second frame in degraded mode.
    void ResetIntervalCallForLateUpdate();

    const Engine::Tween& FadeSequence() const noexcept { return seq_; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    RunTime<Engine::Sequence> seq_;
};

// Sets the skeleton's alpha to `fromAlpha` and tweens it to `toAlpha` over the duration after the delay, then
// plays `onCompleteAction`; with no duration it sets `toAlpha` and plays the follow-up in the same call.
class SkeletalColorEffect : public BaseEffect {
public:
    SkeletalColorEffect() = default;
    SkeletalColorEffect(const SkeletalColorEffect&) = default;

    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> animationScript;
    float fromAlpha = 1;
    float toAlpha = 0;
    Engine::ObjectPtr<BaseEffect> onCompleteAction;

    bool IsRootPresent() const { return static_cast<bool>(animationScript); }

    using BaseEffect::Play;
    void Play() override;
    bool IsValid(const std::string& sender) override;

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    RunTime<Engine::Tween> tweenColor_;
};

} // namespace Corvella::Effects
