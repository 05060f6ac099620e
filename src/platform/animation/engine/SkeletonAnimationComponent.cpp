#include "platform/animation/engine/SkeletonAnimationComponent.h"

#include "platform/engine/EngineRuntime.h"

namespace Corvella::Engine {

SkeletonAnimationComponent::SkeletonAnimationComponent(std::shared_ptr<const SkeletonData> data,
                                                       std::string startAnimation, bool loop)
    : skeleton_(std::move(data), std::move(startAnimation), loop) {}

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

void SkeletonAnimationComponent::LateUpdate() {
    skeleton_.LateUpdate(GetGameObject()->Runtime().FrameCount());
}

} // namespace Corvella::Engine
