#pragma once

// Destroys a scene object (with everything below it) `Duration()` seconds of game time after it is played.
// Once played it cannot be stopped.

#include "platform/engine/GameObject.h"
#include "ui/effects/BaseEffect.h"

namespace Corvella::Effects {

class DestroyEffect : public BaseEffect {
public:
    DestroyEffect() = default;
    DestroyEffect(const DestroyEffect&) = default;

    Engine::ObjectPtr<Engine::GameObject> rootGo;

    using BaseEffect::Play;
    void Play() override;
    bool IsValid(const std::string& sender) override;
    void OnComplete();

protected:
    void OnCloned(const Engine::CloneMap& map) override { rootGo.Reset(map.Remap(rootGo.Get())); }
};

} // namespace Corvella::Effects
