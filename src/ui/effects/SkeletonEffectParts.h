#pragma once

// What the scene skeleton effects (SkeletalSpritePlayEffect and the location variants) share: a skeleton
// ready to play, its animation and skin names, the playing rebuild interval and the rest-and-freeze of a
// finished one-shot animation.

#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "ui/effects/EffectSupport.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Effects::Support {

inline bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The object exists and is active, itself and in the hierarchy.
inline bool ActiveBoth(const Engine::GameObject* go) {
    return go != nullptr && go->IsAlive() && go->ActiveInHierarchy() && go->ActiveSelf();
}

// The skeleton when it is built and has its animation state, else null.
inline Engine::SkeletonAnimation* ReadySkeleton(Engine::SkeletonAnimationComponent* component) {
    if (component == nullptr || !component->Skeleton().Valid() || component->Skeleton().AnimationState() == nullptr) {
        return nullptr;
    }
    return &component->Skeleton();
}

// The names of the skeleton's animations (building it first when it has not been built).
inline std::vector<std::string> AnimationNames(Engine::SkeletonAnimationComponent* component) {
    if (component == nullptr) {
        return {};
    }
    if (!component->Skeleton().Valid()) {
        component->Skeleton().Initialize();
    }
    return component->Skeleton().AnimationNames();
}

inline std::vector<std::string> SkinNames(Engine::SkeletonAnimationComponent* component) {
    return component != nullptr ? component->Skeleton().SkinNames() : std::vector<std::string>{};
}

// Every frame, or every second frame in degraded mode; nothing while the services are not installed.
inline void ResetPlayingInterval(Engine::SkeletonAnimationComponent* component) {
    const auto frames = PlayingRebuildInterval();
    if (component != nullptr && frames) {
        component->Skeleton().SetMeshRebuildInterval(*frames);
    }
}

// Runs a one-shot animation to its last pose (`steps` updates of 0, 1, 2, ... seconds), rebuilds the mesh once
// and sets the rebuild interval to `interval`.
inline void RestAndFreeze(Engine::SkeletonAnimation& skeleton, std::int32_t steps, std::int32_t interval) {
    for (std::int32_t step = 0; step < steps; ++step) {
        skeleton.Update(static_cast<float>(step));
    }
    skeleton.RebuildMesh();
    skeleton.SetMeshRebuildInterval(interval);
}

// Shows `animation` on the skeleton: the loop flag (`effect.isLooped`), the playing interval, the animation on
// track 0 (or the warning that the skeleton lacks it), a zero step, the skin `skin` (none: left unchanged; or
// the error that the skeleton lacks it), one late update. `skinchoices` gets the skeleton's skin names.
inline void ShowAnimation(const BaseEffect& effect, Engine::SkeletonAnimationComponent& component,
                          const std::string& animation, const std::string* skin,
                          std::vector<std::string>& skinchoices) {
    Engine::SkeletonAnimation& skeleton = component.Skeleton();
    skeleton.SetLoop(effect.isLooped);
    ResetPlayingInterval(&component);
    const std::string subject =
        std::string(EffectLog::Error) + effect.ClassName() + " <b>" + effect.ObjectName() + "</b>";
    if (Contains(AnimationNames(&component), animation)) {
        skeleton.AnimationState()->SetAnimation(0, animation, effect.isLooped);
    } else {
        Engine::Debug::LogWarning(subject + " Skeletal does not contain " + animation + " animation", &effect);
    }
    skeleton.Update(0);
    skinchoices = SkinNames(&component);
    if (skin != nullptr) {
        if (!skin->empty() && Contains(skinchoices, *skin)) {
            skeleton.GetSkeleton()->SetSkin(*skin);
        } else {
            Engine::Debug::LogError(subject + " Skeletal does not contain " + *skin + " skin", &effect);
        }
    }
    skeleton.LateUpdate(Engine::Time::FrameCount());
}

// Subscribes `effect` once to each task-container notice (OnStateSetted, OnTaskCompleted), replacing the
// subscriptions it held; nothing while the services hold no notices.
template <typename T>
void SubscribeToTaskContainers(T& effect, EventSubscription& stateSet, EventSubscription& taskCompleted) {
    const EffectServices* services = EffectEnvironment::Current();
    if (services == nullptr || !services->taskContainerEvents) {
        return;
    }
    Engine::ObjectPtr<T> self(&effect);
    stateSet.Dispose();
    stateSet = services->taskContainerEvents->SetStateEvent().Subscribe([self] {
        if (T* live = self.Get()) {
            live->OnStateSetted();
        }
    });
    taskCompleted.Dispose();
    taskCompleted = services->taskContainerEvents->TaskCompletedEvent().Subscribe([self] {
        if (T* live = self.Get()) {
            live->OnTaskCompleted();
        }
    });
}

} // namespace Corvella::Effects::Support
