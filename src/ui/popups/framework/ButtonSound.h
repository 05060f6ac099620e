#pragma once

// Plays a sound on every click of the button on its own object (once, full volume, the default limit of the
// same sound), as long as the component and the audio are there.

#include "ui/audio/AudioIndex.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"

namespace Corvella::Larkspire {

class ButtonSound : public Engine::Behaviour {
public:
    ButtonSound() = default;
    ButtonSound(const ButtonSound& other) : Behaviour(other), soundId(other.soundId) {}

    Audio::AudioIndex soundId = Audio::AudioIndex::common_button;

protected:
    // Takes the button and adds the listener.
    void Awake() override;
    // Removes every click listener of that button.
    void OnDestroy() override;

private:
    Engine::ObjectPtr<Engine::UI::Button> button_;
};

} // namespace Corvella::Larkspire
