#pragma once

// Effects on skeletons drawn inside the UI: play a named animation and take the effect's duration from it
// (SkeletalPlayEffect), play an animation with an optional skin (SkeletalUIPlayEffect), change the playback
// speed (SkeletalUISpeedEffect) and tween the colour (UISkeletalColorEffect). Animations run on track 0 with
// the loop flag `isLooped`. Waits of the first three are frame routines of the component (game time; they end
// with its object), those of the colour effect delayed calls. Problems are logged; nothing is thrown.

#include "framework/core/Event.h"
#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "platform/engine/Color.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/RunTime.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Corvella::Effects {

// Plays `animation_name` after the delay; its Duration is the animation's length divided by the graphic's
// time scale while the graphic is active (the stored duration otherwise). With `startCheck` the graphic is
// set to its setup pose and hidden when the effect starts, and shown when played. At each end of the
// animation `onCompleteEffect` plays and the graphic's object is switched off `delayDissable` seconds later.
class SkeletalPlayEffect : public BaseEffect {
public:
    static constexpr const char* NoName = "null";

    SkeletalPlayEffect() = default;
    SkeletalPlayEffect(const SkeletalPlayEffect&) = default;

    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> Effect;
    std::string animation_name = NoName;
    float delayDissable = 1;
    bool startCheck = true;
    Engine::ObjectPtr<BaseEffect> onCompleteEffect;

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    bool IsValid(const std::string& sender) override;
    float Duration() override;
    void Interrupting() override;
    // Stores the animation's length over the graphic's time scale as the duration (when the checks pass).
    void GerDuration();
    // Starts `animation` on `track` without loop at once and shows the graphic (`isFirstClip` is not used).
    void PlayClip(const std::string& animation, std::int32_t track, bool isFirstClip);

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool NullChecks() const;
    // Initialises the graphic again (a new animation state) and listens to its completion notice again.
    void Reinitialize();
    void Subscribe();
    void AnimationComplete();
    void StartAnimation();

    RunTime<Engine::Tween> completionTween_;
    RunTime<EventSubscription> completion_;
};

// Plays `animation_name` (and the skin `skin_name` with `useSkin`) after the delay; `onComplete` plays at each
// end of the animation and also when the effect is interrupted, so that what follows it runs either way.
class SkeletalUIPlayEffect : public BaseEffect {
public:
    SkeletalUIPlayEffect() = default;
    SkeletalUIPlayEffect(const SkeletalUIPlayEffect&) = default;

    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> Effect;
    std::string animation_name = SkeletalPlayEffect::NoName;
    bool useSkin = false;
    std::string skin_name = "default";
    Engine::ObjectPtr<BaseEffect> onComplete;

    void SetAnimName(std::string anim) { animation_name = std::move(anim); }
    const std::string& CurAnim() const noexcept { return animation_name; }

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    void Interrupting() override;
    // The step that starts the animation.
    void DoAnimate();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    RunTime<EventSubscription> completion_;
};

// Sets the animation state's time scale to `animation_speed` after the delay; Play(value) sets it to `value`
// at once (and schedules the base completion).
class SkeletalUISpeedEffect : public BaseEffect {
public:
    SkeletalUISpeedEffect() = default;
    SkeletalUISpeedEffect(const SkeletalUISpeedEffect&) = default;

    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> Effect;
    float animation_speed = 1;

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    void Play(float value) override;
    void Interrupting() override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Apply();
};

// Sets the graphic's colour to `FromColor` (a zero-length tween), then tweens it to `ToColor` over the
// duration and plays `onCompleteAction`; after the delay (a delayed call) or at once. Interrupting stops the
// change where it is, sets `ToColor` and plays no follow-up.
class UISkeletalColorEffect : public BaseEffect {
public:
    UISkeletalColorEffect() = default;
    UISkeletalColorEffect(const UISkeletalColorEffect&) = default;

    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> skeletonGraphics;
    Engine::Color FromColor = Engine::Color::White();
    Engine::Color ToColor = Engine::Color::White();
    Engine::ObjectPtr<BaseEffect> onCompleteAction;

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    void Interrupting() override;

    const Engine::Tween& ColorTween() const noexcept { return tweenColor_; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Do();
    Engine::Tween ColorTo(Engine::Color color, float seconds);

    RunTime<Engine::Tween> tweenColor_;
    RunTime<Engine::Tween> tweenDelay_;
};

} // namespace Corvella::Effects
