/*
 * Drives a skeleton from the scene callbacks: Awake makes sure a mesh renderer exists and
 * initializes the skeleton, Update advances it, and LateUpdate settles visibility before the
 * skeleton's own late update. The renderer is looked up afresh each time, so one removed later
 * simply counts as unseen.
 */
#include "platform/animation/engine/SkeletonAnimationComponent.h"

#include "platform/engine/EngineRuntime.h"
#include "platform/graphics/Camera.h"

namespace Corvella::Engine {

SkeletonAnimationComponent::SkeletonAnimationComponent(std::shared_ptr<const SkeletonData> data,
                                                       std::string startAnimation, bool loop)
    : skeleton_(std::move(data), std::move(startAnimation), loop) {}

// Visibility and both events keep their defaults, so the copy starts unseen and handlers added to
// the original are not carried over.
SkeletonAnimationComponent::SkeletonAnimationComponent(const SkeletonAnimationComponent& other)
    : Behaviour(other), skeleton_(other.skeleton_) {}

MeshRenderer* SkeletonAnimationComponent::Renderer() const {
    const GameObject* go = GetGameObject();
    return go != nullptr ? go->GetComponent<MeshRenderer>() : nullptr;
}

void SkeletonAnimationComponent::Awake() {
    if (Renderer() == nullptr) {
        GetGameObject()->AddComponent<MeshRenderer>();
    }
    skeleton_.Initialize();
}

void SkeletonAnimationComponent::Update() {
    skeleton_.Initialize();
    skeleton_.Update(GetGameObject()->Runtime().DeltaTime());
}

void SkeletonAnimationComponent::CheckVisibility() {
    const MeshRenderer* renderer = Renderer();
    const bool seen = renderer != nullptr && renderer->IsActiveAndEnabled() && Camera::AnySees(*renderer);
    if (seen == visible_) {
        return;
    }
    // Stored before the event is raised, so a handler that asks IsVisible gets the new answer.
    visible_ = seen;
    (seen ? becameVisible_ : becameInvisible_).Raise();
}

void SkeletonAnimationComponent::LateUpdate() {
    CheckVisibility();
    skeleton_.LateUpdate(GetGameObject()->Runtime().FrameCount());
}

} // namespace Corvella::Engine
