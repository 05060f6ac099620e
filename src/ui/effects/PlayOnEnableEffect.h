#pragma once

// Plays an effect each time its object is switched on (or, with `onDisable`, off).

#include "ui/effects/BaseEffect.h"

namespace Corvella::Effects {

class PlayOnEnableEffect : public BaseEffect {
public:
    PlayOnEnableEffect() = default;
    PlayOnEnableEffect(const PlayOnEnableEffect&) = default;

    Engine::ObjectPtr<BaseEffect> effect;
    bool onDisable = false;

    using BaseEffect::Play;
    void Play() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override { effect.Reset(map.Remap(effect.Get())); }
};

} // namespace Corvella::Effects
