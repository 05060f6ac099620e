#pragma once

// Skeletons of the farm's location content, played with an animation and a skin chosen at every play:
// - SkeletalSpritePlayEffectLocation: a fixed animation and skin (or the skin left unchanged);
// - SkeletalSpritePlayEffectFromGlobalDataLocation: the animation a player variable names, or a default;
// - SkeletalSpritePlayEffectFromExistentTaskLocation: the skin "_<state>" of another farm object's saved
//   state, or a default skin;
// - SkeletalTestRunDependenceEffect: the animation a task container's current state picks through a table.
// They share the scene skeleton effect's rules with these differences: the follow-up `onComplete` is timed
// (the animation's length over the skeleton's time scale) instead of reported by the skeleton, so without it
// the skeleton is never switched off; a play without a skeleton is an error; and in degraded mode the freeze
// after a task-completed notice comes 3 seconds later. Every timer reaches its effect only while it lives.

#include "framework/core/Event.h"
#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "platform/engine/Component.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/RunTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Effects {

// What the four variants share (one class holds the rules once; the variants choose the animation and skin).
class LocationSkeletalEffect : public BaseEffect {
public:
    static constexpr std::int32_t INTERVAL_FOR_LATE_UPDATE = 1000;
    static constexpr std::int32_t UPDATE_FRAMES_COUNT = 10;
    static constexpr float DegradedFreezeSeconds = 3.0f;
    static constexpr const char* NoName = "null";

    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> Effect;
    float delayDissable = 1;
    Engine::ObjectPtr<BaseEffect> onComplete;
    bool dissableonawake = true;
    std::string skin = "default";
    bool playIfOnlyActiveInHierarchy = false;
    std::vector<std::string> skinchoices;

    Engine::SkeletonAnimationComponent* SkeletonAnimation() const { return Effect.Get(); }
    std::vector<std::string> GetAnimationNames() const;
    std::vector<std::string> GetSkinNames() const;
    // Every frame, or every second frame in degraded mode; nothing while the services are not installed.
    void ResetIntervalCallForLateUpdate();

    // The animation this play shows.
    virtual std::string CurAnim() = 0;

    using BaseEffect::Play;
    void Play() override;
    void DoAnimate();
    void OnStateSetted();
    void OnTaskCompleted();

    bool IsSubscribedToTaskContainers() const noexcept { return stateSet_.IsActive() || taskCompleted_.IsActive(); }
    const Engine::Tween& CompletionTween() const noexcept { return completionTween_; }
    const Engine::Tween& OnCompleteTween() const noexcept { return onCompleteTween_; }

protected:
    LocationSkeletalEffect() = default;
    LocationSkeletalEffect(const LocationSkeletalEffect&) = default;

    // The animation played (CurAnim unless a variant chooses otherwise).
    virtual std::string AnimationToPlay() { return CurAnim(); }
    // The animation whose length times the follow-up, given the one played.
    virtual std::string FollowUpAnimation(const std::string& played) = 0;
    // The name the wake-up reports as unset.
    virtual bool AnimationUnset() = 0;
    // Chooses the skin before it is set; false leaves the skeleton's skin unchanged.
    virtual bool ChooseSkin() = 0;
    // Whether a delayed play starts only while the effect's object is active.
    virtual bool DelayNeedsActiveObject() const { return false; }

    // The subject of the configuration checks' messages, and one message.
    std::string Subject(const std::string& sender) const;
    void LogCheck(const std::string& subject, const char* suffix, bool skinCheck = false);
    // The checks of a fixed animation and a skin: the skeleton, the animation, the skin.
    bool ValidateFixed(const std::string& sender, const std::string& animation, const std::string& skinName);

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::SkeletonAnimation* ReadySkeleton() const;
    void CompletionStep();
    void SwitchOff();
    void Freeze();

    RunTime<Engine::Tween> completionTween_;
    RunTime<Engine::Tween> onCompleteTween_;
    RunTime<EventSubscription> stateSet_;
    RunTime<EventSubscription> taskCompleted_;
};

class SkeletalSpritePlayEffectLocation : public LocationSkeletalEffect {
public:
    SkeletalSpritePlayEffectLocation() = default;
    SkeletalSpritePlayEffectLocation(const SkeletalSpritePlayEffectLocation&) = default;

    std::string animation_name = NoName;
    bool useCurrentSkin = false;

    void SetAnimName(std::string anim) { animation_name = std::move(anim); }
    void SetSkinName(std::string name) { skin = std::move(name); }
    const std::string& CurSkin() const noexcept { return skin; }
    std::string CurAnim() override { return animation_name; }
    bool IsValid(const std::string& sender) override;

protected:
    std::string FollowUpAnimation(const std::string&) override { return animation_name; }
    bool AnimationUnset() override { return animation_name == NoName; }
    bool ChooseSkin() override { return !useCurrentSkin; }
    bool DelayNeedsActiveObject() const override { return true; }
};

class SkeletalSpritePlayEffectFromGlobalDataLocation : public LocationSkeletalEffect {
public:
    SkeletalSpritePlayEffectFromGlobalDataLocation() = default;
    SkeletalSpritePlayEffectFromGlobalDataLocation(const SkeletalSpritePlayEffectFromGlobalDataLocation&) = default;

    bool useCurrentSkin = false;
    std::string animationKey;
    std::string defaultAnimationValue;

    void SetSkinName(std::string name) { skin = std::move(name); }
    const std::string& CurSkin() const noexcept { return skin; }
    // The variable's name (this variant plays the animation the variable holds).
    std::string CurAnim() override { return animationKey; }
    // The variable's text, or the default ("" with an error when that is unset too).
    std::string ChosenAnimation();
    bool IsValid(const std::string& sender) override;

protected:
    std::string AnimationToPlay() override { return ChosenAnimation(); }
    std::string FollowUpAnimation(const std::string& played) override { return played; }
    bool AnimationUnset() override { return ChosenAnimation().empty(); }
    bool ChooseSkin() override { return !useCurrentSkin; }
};

class SkeletalSpritePlayEffectFromExistentTaskLocation : public LocationSkeletalEffect {
public:
    SkeletalSpritePlayEffectFromExistentTaskLocation() = default;
    SkeletalSpritePlayEffectFromExistentTaskLocation(const SkeletalSpritePlayEffectFromExistentTaskLocation&) = default;

    std::string animation_name = NoName;
    std::string taskID;
    std::string defaultSkin;

    void SetAnimName(std::string anim) { animation_name = std::move(anim); }
    void SetDefaultSkinName(std::string name) { defaultSkin = std::move(name); }
    const std::string& CurSkin() const noexcept { return defaultSkin; }
    // "_" + the saved state of `taskID`, or `defaultSkin` without one.
    std::string ChosenSkin() const;
    std::string CurAnim() override { return animation_name; }
    bool IsValid(const std::string& sender) override;

protected:
    std::string FollowUpAnimation(const std::string&) override { return animation_name; }
    bool AnimationUnset() override { return animation_name == NoName; }
    bool ChooseSkin() override {
        skin = ChosenSkin();
        return true;
    }
};

class SkeletalTestRunDependenceEffect : public SkeletalSpritePlayEffectLocation {
public:
    SkeletalTestRunDependenceEffect() = default;
    SkeletalTestRunDependenceEffect(const SkeletalTestRunDependenceEffect&) = default;

    // Per state index of the container, an index into `animNames`.
    std::vector<std::int32_t> stateChoises;
    // A component implementing IDefaultTaskContainer.
    Engine::ObjectPtr<Engine::Component> taskContainer;
    // Filled with the skeleton's animation names when empty.
    std::vector<std::string> animNames;

    std::string CurAnim() override;
    bool IsValid(const std::string& sender) override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void FillNames();
};

} // namespace Corvella::Effects
