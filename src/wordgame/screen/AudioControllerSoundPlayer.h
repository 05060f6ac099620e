#pragma once

// The level screen's sounds through the game's audio controller; nothing plays once the controller is gone.

#include "platform/engine/Object.h"
#include "ui/audio/AudioController.h"
#include "wordgame/screen/ISoundPlayer.h"

namespace Corvella::Tillora::Presentation {

class AudioControllerSoundPlayer final : public ISoundPlayer {
public:
    explicit AudioControllerSoundPlayer(Audio::AudioController* controller) : controller_(controller) {}

    void PlaySound(Audio::AudioIndex id, bool loop, float volume, std::int32_t maxSoundsOverride) override {
        if (Audio::AudioController* controller = controller_.Get()) {
            controller->PlaySound(id, loop, volume, maxSoundsOverride);
        }
    }

private:
    Engine::ObjectPtr<Audio::AudioController> controller_;
};

} // namespace Corvella::Tillora::Presentation
