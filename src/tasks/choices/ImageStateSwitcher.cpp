/*
 * Switches one image between its plain and its greyed material, or hides its object. Each entry
 * point goes through Resolve, which finds the target on first need and keeps it, so calls may come
 * before Awake.
 */
#include "tasks/choices/ImageStateSwitcher.h"

#include "ui/effects/EffectEnvironment.h"

namespace Corvella::Tillora {

void ImageStateSwitcher::Awake() {
    Resolve();
}

Engine::UI::Image* ImageStateSwitcher::Resolve() {
    // Also before Awake: a switcher under a container hidden before it woke is still switched.
    if (!_target && GetGameObject() != nullptr) {
        _target.Reset(GetGameObject()->GetComponent<Engine::UI::Image>());
    }
    return _target.Get();
}

void ImageStateSwitcher::SetActive(bool active) {
    if (Engine::UI::Image* target = Resolve()) {
        target->GetGameObject()->SetActive(active);
    }
}

void ImageStateSwitcher::SetActiveState(bool active) {
    Engine::UI::Image* target = Resolve();
    if (target == nullptr) {
        return;
    }
    const Effects::EffectServices* services = Effects::EffectEnvironment::Current();
    // Without effect services the mode counts as normal. In degraded mode even
    // SetActiveState(false) clears the material.
    const bool degraded = services != nullptr && services->IsDegradedMode();
    if (active || degraded) {
        target->ClearMaterial();
    } else {
        target->SetMaterialName(_inactiveMaterial);
    }
}

} // namespace Corvella::Tillora
