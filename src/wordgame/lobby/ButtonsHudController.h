#pragma once

// Shows or hides one group of lobby buttons through its two effects; a missing effect does nothing. Main
// thread only.

#include "ui/effects/BaseEffect.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace Corvella::Tillora::Presentation {

class ButtonsHudController : public Engine::Behaviour {
public:
    // Scene references.
    Engine::ObjectPtr<Effects::BaseEffect> _showEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _hideEffect;

    // Plays the hide effect when `hide` is set, else the show effect.
    void SetHideBool(bool hide) {
        if (Effects::BaseEffect* effect = hide ? _hideEffect.Get() : _showEffect.Get()) {
            effect->Play();
        }
    }
};

} // namespace Corvella::Tillora::Presentation
