/*
 * Applies one configured switch-off at start when the application is in degraded mode: the whole
 * object, the image's material, or the material together with the animator.
 */
#include "ui/effects/DegradedDeactivateComponent.h"

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/ui/Image.h"
#include "ui/effects/EffectSupport.h"

namespace Corvella::Effects {

void DegradedDeactivateComponent::Start() {
    if (!Support::IsDegraded()) {
        return;
    }
    Engine::GameObject* go = GetGameObject();
    auto* image = go->GetComponent<Engine::UI::Image>();
    switch (currentOption) {
    case DeactivateOptionsEnum::SimpleSceneItem:
        go->SetActive(false);
        break;
    case DeactivateOptionsEnum::ImageShaderShineEffect:
        if (image != nullptr) {
            image->ClearMaterial();
        }
        break;
    case DeactivateOptionsEnum::ImageShaderShineEffectWithAnimator:
        // Both parts must be present; with only one of them the object is left as it is.
        if (auto* animator = go->GetComponent<Engine::AnimatorComponent>(); animator != nullptr && image != nullptr) {
            animator->SetEnabled(false);
            image->ClearMaterial();
        }
        break;
    }
}

} // namespace Corvella::Effects
