#pragma once

// The popups' sounds through the game's audio controller; nothing plays once the controller is gone.

#include "ui/popups/framework/PopupServices.h"

#include "ui/audio/AudioController.h"

namespace Corvella::Popups {

class AudioControllerSounds final : public ISoundPlayer {
public:
    explicit AudioControllerSounds(Audio::AudioController& controller) : controller_(&controller) {}

    void PlaySound(Audio::AudioIndex id) override {
        if (Audio::AudioController* controller = controller_.Get()) {
            controller->PlaySound(id);
        }
    }

private:
    Engine::ObjectPtr<Audio::AudioController> controller_;
};

} // namespace Corvella::Popups
