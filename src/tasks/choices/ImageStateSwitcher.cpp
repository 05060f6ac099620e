#include "tasks/choices/ImageStateSwitcher.h"

#include "ui/effects/EffectEnvironment.h"

namespace Corvella::Tillora {

void ImageStateSwitcher::Awake() {
    if (!_target) {
        _target.Reset(GetGameObject()->GetComponent<Engine::UI::Image>());
    }
}

void ImageStateSwitcher::SetActive(bool active) {
    if (_target) {
        _target->GetGameObject()->SetActive(active);
    }
}

void ImageStateSwitcher::SetActiveState(bool active) {
    if (!_target) {
        return;
    }
    const Effects::EffectServices* services = Effects::EffectEnvironment::Current();
    const bool degraded = services != nullptr && services->IsDegradedMode();
    if (active || degraded) {
        _target->ClearMaterial();
    } else {
        _target->SetMaterialName(_inactiveMaterial);
    }
}

} // namespace Corvella::Tillora
