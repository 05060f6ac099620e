/*
 * Declares an effect that passes its play on to the linked one and is triggered by the engine's
 * rectangle callback.
 */
#pragma once

// Plays an effect whenever its UI rectangle changes size.

#include "ui/effects/BaseEffect.h"

namespace Corvella::Effects {

class RectOnChangeDimantionsEffect : public BaseEffect {
public:
    RectOnChangeDimantionsEffect() = default;
    RectOnChangeDimantionsEffect(const RectOnChangeDimantionsEffect&) = default;

    Engine::ObjectPtr<BaseEffect> effect;

    using BaseEffect::Play;
    void Play() override;

protected:
    void OnRectTransformDimensionsChange() override;
    // Copying keeps the original's link; the map then redirects it for the clone.
    void OnCloned(const Engine::CloneMap& map) override { effect.Reset(map.Remap(effect.Get())); }
};

} // namespace Corvella::Effects
