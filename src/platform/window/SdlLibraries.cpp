/*
 * Starts SDL, SDL_ttf and SDL_image with the first instance and shuts them down with the last, by
 * a count of live instances shared by the whole process. Each instance also starts its own
 * subsystems and stops them when it goes. A constructor that throws gets no destructor call, so it
 * undoes its own steps and raises the count only at the very end.
 */
#include "platform/window/SdlLibraries.h"

#include "framework/core/Exceptions.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace Corvella::Engine::Window {

namespace {

int& Users() {
    static int users = 0;
    return users;
}

} // namespace

std::string SdlLibraries::LastError() {
    const char* error = SDL_GetError();
    return error ? std::string(error) : std::string();
}

SdlLibraries::SdlLibraries(std::uint32_t subsystems) : subsystems_(subsystems) {
    if (Users() == 0) {
        // Tells SDL that the program brings its own main; it has to come before SDL_Init.
        SDL_SetMainReady();
        if (SDL_Init(0) != 0) {
            throw InvalidOperationException("SDL could not start: " + LastError());
        }
        if (TTF_Init() != 0) {
            // Copied before the clean-up, which may change SDL's error text.
            const std::string reason = LastError();
            SDL_Quit();
            throw InvalidOperationException("SDL_ttf could not start: " + reason);
        }
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            const std::string reason = LastError();
            TTF_Quit();
            SDL_Quit();
            throw InvalidOperationException("SDL_image could not start its PNG support: " + reason);
        }
    }
    if (subsystems_ != 0 && SDL_InitSubSystem(subsystems_) != 0) {
        const std::string reason = LastError();
        // With other instances alive the libraries are still in use and must stay up.
        if (Users() == 0) {
            IMG_Quit();
            TTF_Quit();
            SDL_Quit();
        }
        throw InvalidOperationException("SDL could not start: " + reason);
    }
    ++Users();
}

SdlLibraries::~SdlLibraries() {
    if (subsystems_ != 0) {
        SDL_QuitSubSystem(subsystems_);
    }
    if (--Users() == 0) {
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
}

} // namespace Corvella::Engine::Window
