#pragma once

// One reward box of a rarity with its three effects: opened and forced plays the open idle, opened and not forced
// plays the opening, closed plays the closed idle. An effect that is not set plays nothing. Main thread only.

#include "platform/engine/Behaviour.h"
#include "ui/effects/BaseEffect.h"

namespace Corvella::Tillora {

class AnimatedBox : public Engine::Behaviour {
public:
    AnimatedBox() = default;
    AnimatedBox(const AnimatedBox&) = default;

    Engine::ObjectPtr<Effects::BaseEffect> _openIdle;
    Engine::ObjectPtr<Effects::BaseEffect> _closeIdle;
    Engine::ObjectPtr<Effects::BaseEffect> _openAnimate;

    void PlayBoxAnimation(bool open, bool forced);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
