#pragma once

// The game's music as the game's parts reach it (MusicInstaller): the one audio controller on its scene object and
// the restored save's sound switches.
//
// Main thread only.

#include <memory>

namespace Corvella::Audio {
class AudioController;
}

namespace Corvella::App {

class IGameMusic {
public:
    virtual ~IGameMusic() = default;

    // The audio controller (null before it is made and once it has gone).
    virtual Audio::AudioController* Controller() const = 0;
    // The audio controller, made on the first call (once) and registered with the root.
    virtual Audio::AudioController* MakeController() = 0;
    // The restored save's sound and music switches read again.
    virtual void ReloadSwitches() = 0;
};

// The game's music the living root holds, or null (also without a root).
std::shared_ptr<IGameMusic> FindGameMusic();
// Its audio controller while the controller's object lives, or null.
Audio::AudioController* FoundAudioController();

} // namespace Corvella::App
