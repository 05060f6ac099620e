#pragma once

// The audio system of the running engine: installed once at start-up (for the runtime's whole life), its
// sources advanced every frame by unscaled time, and paused while the application is paused. Main thread only.

#include "platform/audio/AudioSystem.h"
#include "platform/engine/EngineRuntime.h"

namespace Corvella::Engine {

class EngineAudio {
public:
    // Makes the audio system for `runtime` (replacing an earlier one; a silent device when none is given).
    static AudioSystem& Install(EngineRuntime& runtime, std::shared_ptr<IAudioDevice> device = nullptr);
    static void Uninstall();
    static bool IsInstalled() noexcept;
    // InvalidOperationException when none is installed.
    static AudioSystem& System();
    // The same, shared: components made on the installed system keep it alive after an Uninstall.
    static std::shared_ptr<AudioSystem> SharedSystem();
};

} // namespace Corvella::Engine
