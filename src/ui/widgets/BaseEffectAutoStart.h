/*
 * OnEnable plays the effect held in mainFX, so a re-enabled object plays it again; with no effect
 * set, enabling does nothing.
 */
#pragma once

// Plays an effect each time its object is shown.

#include "ui/effects/BaseEffect.h"

namespace Corvella::Widgets {

class BaseEffectAutoStart : public Engine::Behaviour {
public:
    BaseEffectAutoStart() = default;
    BaseEffectAutoStart(const BaseEffectAutoStart&) = default;

    Engine::ObjectPtr<Effects::BaseEffect> mainFX;

protected:
    void OnEnable() override {
        if (Effects::BaseEffect* effect = mainFX.Get()) {
            effect->Play();
        }
    }
    // The reference goes through the clone map, like the object references of the other widgets.
    void OnCloned(const Engine::CloneMap& map) override { mainFX.Reset(map.Remap(mainFX.Get())); }
};

} // namespace Corvella::Widgets
