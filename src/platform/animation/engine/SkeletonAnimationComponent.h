#pragma once

// A scene skeleton on a scene object: initialized when it wakes, advanced each Update by game time, its mesh
// rebuilt in LateUpdate by the runtime's frame number (see SkeletonAnimation). Its mesh is drawn by the mesh
// renderer of its object (sorting layer and order, material): one is added when the skeleton wakes on an
// object that has none.
//
// Visibility: each LateUpdate (whether or not the late-update switch is on) the skeleton asks whether any
// enabled camera sees its renderer; when that changes it raises BecameVisible or BecameInvisible. It starts
// unseen, so the first frame a camera sees it raises BecameVisible.

#include "framework/core/Event.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/engine/Behaviour.h"
#include "platform/graphics/MeshRenderer.h"

namespace Corvella::Engine {

class SkeletonAnimationComponent : public Behaviour {
public:
    SkeletonAnimationComponent() = default;
    explicit SkeletonAnimationComponent(std::shared_ptr<const SkeletonData> data, std::string startAnimation = {},
                                        bool loop = false);
    // A copied object's skeleton starts afresh from the same settings.
    SkeletonAnimationComponent(const SkeletonAnimationComponent& other);

    SkeletonAnimation& Skeleton() noexcept { return skeleton_; }
    const SkeletonAnimation& Skeleton() const noexcept { return skeleton_; }
    // The renderer of the skeleton's mesh, or null before the skeleton has woken (or once it was removed).
    MeshRenderer* Renderer() const;

    bool IsVisible() const noexcept { return visible_; }
    Event<>& BecameVisible() noexcept { return becameVisible_; }
    Event<>& BecameInvisible() noexcept { return becameInvisible_; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void CheckVisibility();

    SkeletonAnimation skeleton_;
    bool visible_ = false;
    Event<> becameVisible_;
    Event<> becameInvisible_;
};

} // namespace Corvella::Engine
