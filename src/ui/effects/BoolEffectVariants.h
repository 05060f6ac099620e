#pragma once

// Plays one of two effects by a yes/no argument (show or hide, on or off), interrupting the other first.

#include "ui/effects/BaseEffect.h"

namespace Corvella::Effects {

class BoolEffectVariants : public BaseEffect {
public:
    BoolEffectVariants() = default;
    BoolEffectVariants(const BoolEffectVariants&) = default;

    // The argument Play() uses.
    bool debugBool = true;
    Engine::ObjectPtr<BaseEffect> trueEffect;
    Engine::ObjectPtr<BaseEffect> falseEffect;
    // Interrupt the other variant before playing.
    bool interruptingStart = true;

    using BaseEffect::Play;
    void Play() override;
    // Plays the true variant for true and the false one for false, 0.01 s later.
    void Play(bool forward) override;
    bool IsValid(const std::string& sender) override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Effects
