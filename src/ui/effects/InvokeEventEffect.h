#pragma once

// Runs the callbacks bound to its scene event when played.

#include "ui/effects/BaseEffect.h"
#include "ui/effects/SceneEvent.h"

namespace Corvella::Effects {

class InvokeEventEffect : public BaseEffect {
public:
    InvokeEventEffect() = default;
    InvokeEventEffect(const InvokeEventEffect&) = default;

    SceneEvent InvokedEvent;

    using BaseEffect::Play;
    void Play() override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Effects
