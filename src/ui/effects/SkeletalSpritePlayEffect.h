#pragma once

// Plays a named animation with a skin on a scene skeleton (track 0, loop `isLooped`), reports each end of the
// animation by playing `onComplete` (and switches the skeleton's object off `_delayDissable` seconds after the
// delay), and keeps finished one-shot animations from costing a mesh rebuild every frame: once the farm's
// task containers report that a state was set directly, the animation is run to its last pose in ten steps
// and frozen (rebuild interval 1000); once an animated state change has ended it is frozen at once (after
// half a second in degraded mode). Playing again sets the interval back to 0 (2 in degraded mode).
//
// Only with `playIfOnlyActiveInHierarchy` set (and the skeleton's object active) does a play schedule the
// base completion. Problems (a missing animation or skin) are logged; nothing is thrown.

#include "framework/core/Event.h"
#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/RunTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Effects {

class SkeletalSpritePlayEffect : public BaseEffect {
public:
    static constexpr std::int32_t INTERVAL_FOR_LATE_UPDATE = 1000;
    static constexpr std::int32_t UPDATE_FRAMES_COUNT = 10;
    static constexpr float DegradedFreezeSeconds = 0.5f;
    // The name of an animation never set in the scene.
    static constexpr const char* NoName = "null";

    SkeletalSpritePlayEffect() = default;
    SkeletalSpritePlayEffect(const SkeletalSpritePlayEffect&) = default;

    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> Effect;
    std::string animation_name = NoName;
    float delayDissable = 1;
    Engine::ObjectPtr<BaseEffect> onComplete;
    bool dissableonawake = true;
    std::string skin = "default";
    bool playIfOnlyActiveInHierarchy = false;
    bool useCurrentSkin = false;
    std::vector<std::string> skinchoices;

    // The names of the skeleton's animations (initialising it first when it has none), of its skins.
    std::vector<std::string> GetAnimationNames() const;
    std::vector<std::string> GetSkinNames() const;
    void SetAnimName(std::string anim) { animation_name = std::move(anim); }
    const std::string& CurAnim() const noexcept { return animation_name; }
    void SetSkinName(std::string name) { skin = std::move(name); }
    const std::string& CurSkin() const noexcept { return skin; }
    // Rebuild every frame, or every second frame in degraded mode; nothing while the services are not installed.
    void ResetIntervalCallForLateUpdate();

    using BaseEffect::Play;
    void Play() override;
    bool IsValid(const std::string& sender) override;
    void DoAnimate();

    // The task containers' notices (see IDefaultTaskContainerEvents); each is handled once per play.
    void OnStateSetted();
    void OnTaskCompleted();

    bool IsSubscribedToTaskContainers() const noexcept { return stateSet_.IsActive() || taskCompleted_.IsActive(); }
    const Engine::Tween& CompletionTween() const noexcept { return completionTween_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::SkeletonAnimation* ReadySkeleton() const;
    void SubscribeToCompletion(Engine::SkeletonAnimation& skeleton);
    void AnimationComplete();
    void Disable();
    void Freeze();

    RunTime<Engine::Tween> completionTween_;
    bool isInitialised_ = false;
    RunTime<EventSubscription> completion_;
    RunTime<EventSubscription> stateSet_;
    RunTime<EventSubscription> taskCompleted_;
};

} // namespace Corvella::Effects
