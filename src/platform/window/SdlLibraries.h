#pragma once

// Keeps the SDL libraries the window needs started for as long as it lives: the SDL subsystems asked for
// (video, audio, ...), SDL_ttf and SDL_image's PNG support. Instances nest; SDL counts the subsystems, and the
// libraries are shut down when the last instance goes. Main thread only.

#include <cstdint>
#include <string>

namespace Corvella::Engine::Window {

class SdlLibraries {
public:
    // `subsystems` are SDL_INIT_* flags (0 for none: software drawing only). InvalidOperationException with
    // SDL's reason when a library does not start.
    explicit SdlLibraries(std::uint32_t subsystems = 0);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    // SDL's last error text (empty when it has none).
    static std::string LastError();

private:
    std::uint32_t subsystems_;
};

} // namespace Corvella::Engine::Window
