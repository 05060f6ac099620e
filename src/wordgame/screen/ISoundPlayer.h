#pragma once

// How the level screen's views play their sounds: the audio controller's PlaySound. Views hold it as a
// service so that a screen without sound (or a test) can give its own.

#include "ui/audio/AudioIndex.h"

#include <cstdint>

namespace Corvella::Tillora::Presentation {

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    // As AudioController::PlaySound: `maxSoundsOverride` below 0 keeps the controller's own limit.
    virtual void PlaySound(Audio::AudioIndex id, bool loop, float volume, std::int32_t maxSoundsOverride) = 0;
};

} // namespace Corvella::Tillora::Presentation
