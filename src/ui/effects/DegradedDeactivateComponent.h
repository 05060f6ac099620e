#pragma once

// Switches something off when it starts in degraded mode (the application's flag, see EffectEnvironment):
// its own object, its image's material (the image falls back to the default UI material, so its shine shader
// is off), or the image's material and its animator. Outside degraded mode, and without the application's
// services, it does nothing; a later change of the flag has no effect on it.

#include "platform/ui/UIBehaviour.h"

#include <cstdint>

namespace Corvella::Effects {

class DegradedDeactivateComponent : public Engine::UI::UIBehaviour {
public:
    enum class DeactivateOptionsEnum : std::int32_t {
        SimpleSceneItem = 0,
        ImageShaderShineEffect = 1,
        ImageShaderShineEffectWithAnimator = 2
    };

    DegradedDeactivateComponent() = default;
    DegradedDeactivateComponent(const DegradedDeactivateComponent&) = default;

    DeactivateOptionsEnum currentOption = DeactivateOptionsEnum::SimpleSceneItem;

protected:
    void Start() override;
};

} // namespace Corvella::Effects
