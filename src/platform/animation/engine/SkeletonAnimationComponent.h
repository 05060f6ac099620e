#pragma once

// A scene skeleton on a scene object: initialized when it wakes, advanced each Update by game time, its mesh
// rebuilt in LateUpdate by the runtime's frame number (see SkeletonAnimation).

#include "platform/animation/SkeletonAnimation.h"
#include "platform/engine/Behaviour.h"

namespace Corvella::Engine {

class SkeletonAnimationComponent : public Behaviour {
public:
    SkeletonAnimationComponent() = default;
    explicit SkeletonAnimationComponent(std::shared_ptr<const SkeletonData> data, std::string startAnimation = {},
                                        bool loop = false);

    SkeletonAnimation& Skeleton() noexcept { return skeleton_; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    SkeletonAnimation skeleton_;
};

} // namespace Corvella::Engine
