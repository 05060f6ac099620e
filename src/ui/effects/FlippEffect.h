#pragma once

// Mirrors an object horizontally: local scale (-1, 1, 1) forward, (1, 1, 1) back (any other scale is
// overwritten). Switching the effect off shows the object unmirrored again.

#include "platform/engine/Transform.h"
#include "ui/effects/BaseEffect.h"

namespace Corvella::Effects {

class FlippEffect : public BaseEffect {
public:
    FlippEffect() = default;
    FlippEffect(const FlippEffect&) = default;

    Engine::ObjectPtr<Engine::Transform> transfrom;
    bool flipp = false;

    using BaseEffect::Play;
    void Play() override;
    void Play(bool forward) override;
    bool IsValid(const std::string& sender) override;
    void Flipp() { Play(true); }

protected:
    void OnDisable() override { Play(false); }
    void OnCloned(const Engine::CloneMap& map) override { transfrom.Reset(map.Remap(transfrom.Get())); }
};

} // namespace Corvella::Effects
