/*
 * Keeps skeletal animations paired with text ids, and keeps the pairs valid when the object is
 * cloned.
 */
#pragma once

// A list of skeletal animations of farm content, each with the id other content knows it by.

#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "platform/engine/Behaviour.h"

#include <string>
#include <vector>

namespace Corvella::Tillora {

struct AnimationExternalAccessData {
    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> SkeletonAnimation;
    std::string EffectID;
};

class VistaraAnimationExternalAccessHolder : public Engine::Behaviour {
public:
    VistaraAnimationExternalAccessHolder() = default;
    VistaraAnimationExternalAccessHolder(const VistaraAnimationExternalAccessHolder&) = default;

    std::vector<AnimationExternalAccessData> _outsideAccessAnimations;

    // Returns the component's own list, not a copy, so the reference must not outlive the
    // component.
    const std::vector<AnimationExternalAccessData>& GetAnimationList() const noexcept {
        return _outsideAccessAnimations;
    }

protected:
    void OnCloned(const Engine::CloneMap& map) override {
        // The ids copy as they are, but each animation pointer still names the source's child and
        // must be moved to the clone's.
        for (auto& entry : _outsideAccessAnimations) {
            entry.SkeletonAnimation.Reset(map.Remap(entry.SkeletonAnimation.Get()));
        }
    }
};

} // namespace Corvella::Tillora
