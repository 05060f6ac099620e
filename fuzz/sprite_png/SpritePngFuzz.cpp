// Sprite images from the resources folder as the window loads them: the PNG header check, then SDL_image's
// decoding into a texture of the software renderer. A sprite that loads has a size within the bound.

#include "FuzzSupport.h"
#include "QuietConsole.h"

#include "platform/window/SdlLibraries.h"
#include "platform/window/SpriteTextures.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace Corvella;
using namespace Corvella::Engine::Window;

namespace {

struct Screen {
    Screen() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        Fuzz::Check(surface != nullptr && renderer != nullptr, "no software renderer");
        resources = std::filesystem::path(Fuzz::ScratchFolder()) / "resources";
        std::filesystem::create_directories(resources / SpriteTextures::Folder);
    }
    ~Screen() {
        // The software renderer draws into the surface, so it goes first; the libraries member is
        // destroyed only after this body, so both calls still run within its lifetime.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SdlLibraries libraries;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::filesystem::path resources;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietConsole();
    // One screen serves all inputs of the process, and being static it outlives the sprites made
    // from its renderer below.
    static Screen screen;
    {
        // The inner scope closes the stream, so the bytes are flushed before the sprite is read;
        // truncation drops the tail of a longer earlier input.
        std::ofstream out(screen.resources / SpriteTextures::Folder / "fuzz.png", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Made anew for each input, since the name "fuzz" stays the same while the file behind it
    // changes.
    SpriteTextures sprites(screen.renderer, screen.resources);
    if (const SpriteTexture* sprite = sprites.Get("fuzz")) {
        Fuzz::Check(sprite->texture != nullptr, "a sprite without texture");
        Fuzz::Check(sprite->width > 0 && sprite->height > 0 && sprite->width <= SpriteTextures::MaxSide &&
                        sprite->height <= SpriteTextures::MaxSide,
                    "a sprite beyond the size bound was loaded");
        SDL_RenderCopy(screen.renderer, sprite->texture, nullptr, nullptr);
    }
    // For a refused image both calls must give null; for a loaded one, the same pointer.
    Fuzz::Check(sprites.Get("fuzz") == sprites.Get("fuzz"), "a sprite loaded twice");
    return 0;
}
