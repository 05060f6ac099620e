/*
 * Gives SDL textures by sprite name from two sources: pixels registered at run time in the sprite
 * catalog, which come first, and PNG files in the resources folder. File sprites are cached until
 * destruction, while run-time pictures are checked against their source at each lookup and dropped
 * once it is gone or replaced. A failed load or upload is logged and cached as an entry without a
 * texture, for which Get returns null. The returned pointers lead into the caches, and the
 * renderer must still exist when this object is destroyed.
 */
#include "platform/window/SpriteTextures.h"

#include "framework/core/Exceptions.h"
#include "platform/assets/Asset.h"
#include "platform/engine/Debug.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/window/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Corvella::Engine::Window {

namespace {

// libpng, as SDL_image feeds it, is not told where the bytes end: a chunk that claims more bytes than the file
// holds has it read the same stale buffer again and again, for ever. So the chunks are walked first: each must
// fit in the file, and the file must reach its end chunk. (The signature and header were checked before.)
void CheckPngChunks(const std::string& bytes, const std::string& name) {
    // PNG stores numbers most significant byte first.
    const auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return v;
    };
    constexpr std::size_t ChunkFrame = 12; // length, type and CRC
    // Starts behind the 8-byte signature. The check on each length keeps `at` within the file, so
    // the unsigned subtraction cannot wrap.
    for (std::size_t at = 8; bytes.size() - at >= ChunkFrame;) {
        const std::uint32_t length = u32(at);
        // Compares with what is left instead of adding to `at`: in a file of 57 bytes, a chunk at
        // 33 may hold at most 57 - 33 - 12 = 12 bytes.
        if (length > bytes.size() - at - ChunkFrame) {
            throw InvalidDataException("The sprite '" + name + "' is damaged: a chunk of " + std::to_string(length) +
                                       " bytes runs past the end of the file.");
        }
        if (bytes.compare(at + 4, 4, "IEND") == 0) {
            return;
        }
        at += ChunkFrame + length;
    }
    throw InvalidDataException("The sprite '" + name + "' is cut short: it has no end chunk.");
}

} // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, std::filesystem::path resources)
    : renderer_(renderer), resources_(std::move(resources)) {}

SpriteTextures::~SpriteTextures() {
    for (auto& [name, sprite] : sprites_) {
        if (sprite.texture) {
            SDL_DestroyTexture(sprite.texture);
        }
    }
    for (auto& [name, picture] : pictures_) {
        if (picture.drawn.texture) {
            SDL_DestroyTexture(picture.drawn.texture);
        }
    }
}

const SpriteTexture* SpriteTextures::Get(const std::string& name) {
    if (const UI::SpriteInfo* info = UI::SpriteCatalog::Find(name); info && !info->pixels.expired()) {
        return GetPicture(name, info->pixels);
    }
    if (pictures_.contains(name)) {
        // The run-time sprite has gone: its name names nothing now.
        DropGonePictures();
        return nullptr;
    }
    auto it = sprites_.find(name);
    if (it == sprites_.end()) {
        // The result is stored even when it has no texture, so a missing file is searched for and
        // logged once, not at every draw.
        it = sprites_.emplace(name, Load(name)).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

namespace {

// Compares which shared object the two pointers belong to. This works after the object has gone,
// and a new object at the same address does not pass for the old one.
bool SameOwner(const std::weak_ptr<const UI::ISpritePixels>& a, const std::weak_ptr<const UI::ISpritePixels>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

// True while the picture's source is alive, is still the one registered under the name, and has
// pixels. Locking first keeps the source alive while its pixels are asked for.
bool SpriteTextures::Holds(const std::string& name, const Picture& picture) {
    const UI::SpriteInfo* info = UI::SpriteCatalog::Find(name);
    const auto pixels = picture.source.lock();
    return pixels && info && SameOwner(info->pixels, picture.source) && !pixels->DrawnPixels().pixels.empty();
}

// Frees the texture only; the callers erase the map entry themselves.
void SpriteTextures::Drop(Picture& picture) {
    if (picture.drawn.texture) {
        SDL_DestroyTexture(picture.drawn.texture);
        picture.drawn.texture = nullptr;
    }
}

const SpriteTexture* SpriteTextures::GetPicture(const std::string& name,
                                                const std::weak_ptr<const UI::ISpritePixels>& source) {
    auto it = pictures_.find(name);
    // Catches a name that now belongs to another source: the old texture must go, or the old
    // picture would be shown under the new one's name.
    if (it != pictures_.end() && !Holds(name, it->second)) {
        Drop(it->second);
        pictures_.erase(it);
        it = pictures_.end();
    }
    if (it == pictures_.end()) {
        // Pictures that are gone are cleared out when a new one is about to be added, so that a
        // lookup which finds its picture does not walk the whole map.
        DropGonePictures();
        const auto pixels = source.lock();
        // Nothing is cached in this case, so a source that gets its pixels later is picked up by a
        // later call.
        if (!pixels || pixels->DrawnPixels().pixels.empty()) {
            return nullptr;
        }
        it = pictures_.emplace(name, Picture{Upload(name, *pixels), source}).first;
    }
    return it->second.drawn.texture ? &it->second.drawn : nullptr;
}

void SpriteTextures::DropGonePictures() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (Holds(it->first, it->second)) {
            ++it;
            continue;
        }
        Drop(it->second);
        it = pictures_.erase(it);
    }
}

SpriteTexture SpriteTextures::Upload(const std::string& name, const UI::ISpritePixels& source) const {
    const UI::SpritePixelsView view = source.DrawnPixels();
    // SDL is given a row length but not the size of the buffer, so the view must hold exactly
    // width x height x bytesPerPixel bytes: 2x2 at 4 bytes needs 16. The factors are widened first
    // so that the product is not computed in int.
    const bool fits = view.width > 0 && view.height > 0 && view.width <= MaxSide && view.height <= MaxSide &&
                      (view.bytesPerPixel == 3 || view.bytesPerPixel == 4) &&
                      view.pixels.size() == static_cast<std::size_t>(view.width) *
                                                static_cast<std::size_t>(view.height) *
                                                static_cast<std::size_t>(view.bytesPerPixel);
    if (!fits) {
        Debug::LogWarning("The picture '" + name + "' holds no pixels to draw; a placeholder is drawn.");
        return {};
    }
    // RGBA32 means the bytes in the order R, G, B, A on either endianness, which suits a plain
    // byte array.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, view.bytesPerPixel == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24,
                          SDL_TEXTUREACCESS_STATIC, view.width, view.height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, view.pixels.data(), view.width * view.bytesPerPixel) != 0) {
        Debug::LogWarning("The picture '" + name + "' could not be drawn: " + SdlLibraries::LastError() +
                          " A placeholder is drawn.");
        if (texture) {
            SDL_DestroyTexture(texture);
        }
        return {};
    }
    // A texture made by SDL_CreateTexture does not blend by default, so transparent pixels would
    // be drawn as solid ones.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return {texture, view.width, view.height};
}

// Problems found on the way are thrown and end in the catch below as a warning and an empty
// result, so one bad sprite does not stop the drawing.
SpriteTexture SpriteTextures::Load(const std::string& name) const {
    try {
        const auto file = AssetFiles::SafeJoin(resources_ / Folder, name + ".png", "sprite");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            Debug::LogWarning("The sprite '" + name + "' was not found at " + file.string() +
                              "; a placeholder is drawn.");
            return {};
        }
        const std::string bytes = AssetFiles::Read(file);
        const ImageAsset header = AssetFiles::ReadPng(bytes, name);
        // Judged from the header alone, before decoding, so that a picture of huge dimensions is
        // refused without taking memory for its pixels.
        if (header.Width() <= 0 || header.Height() <= 0 || header.Width() > MaxSide || header.Height() > MaxSide) {
            throw InvalidDataException("The sprite '" + name + "' is " + std::to_string(header.Width()) + "x" +
                                       std::to_string(header.Height()) + " pixels; at most " + std::to_string(MaxSide) +
                                       " are drawn on a side.");
        }
        CheckPngChunks(bytes, name);
        // The stream reads straight from `bytes` without a copy, so the string has to live until
        // the picture is decoded.
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
        if (!surface) {
            throw InvalidDataException("The sprite '" + name + "' could not be read: " + SdlLibraries::LastError());
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        // The size is taken while the surface still exists. The surface is then freed before the
        // texture is checked, so it is released on failure as well.
        const SpriteTexture sprite{texture, surface->w, surface->h};
        SDL_FreeSurface(surface);
        if (!texture) {
            throw InvalidDataException("The sprite '" + name + "' could not be drawn: " + SdlLibraries::LastError());
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return sprite;
    } catch (const Exception& error) {
        Debug::LogWarning(std::string(error.what()) + " A placeholder is drawn.");
        return {};
    }
}

} // namespace Corvella::Engine::Window
