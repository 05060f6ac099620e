#include "platform/window/FontLibrary.h"

#include "framework/core/Exceptions.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace Corvella::Engine::Window {

namespace {

const char* StyleFile(bool bold, bool italic) {
    if (bold && italic) {
        return "DejaVuSans-BoldOblique.ttf";
    }
    if (bold) {
        return "DejaVuSans-Bold.ttf";
    }
    return italic ? "DejaVuSans-Oblique.ttf" : FontLibrary::RegularFile;
}

} // namespace

FontLibrary::FontLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {
    const auto regular = folder_ / RegularFile;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(regular, ec)) {
        throw IOException("The font '" + regular.string() +
                          "' was not found; it comes with the package fonts-dejavu-core (scripts/setup).");
    }
}

FontLibrary::~FontLibrary() {
    CloseAll();
}

void FontLibrary::CloseAll() {
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    fonts_.clear();
}

void FontLibrary::Trim() {
    if (fonts_.size() > MaxOpenFaces) {
        CloseAll();
    }
}

TTF_Font* FontLibrary::Get(bool bold, bool italic, int pixels) {
    pixels = std::clamp(pixels, MinPixels, MaxPixels);
    const auto key = std::make_tuple(bold, italic, pixels);
    if (const auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    std::filesystem::path file = folder_ / StyleFile(bold, italic);
    std::error_code ec;
    const bool ownFace = std::filesystem::is_regular_file(file, ec);
    if (!ownFace) {
        file = folder_ / RegularFile;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
    if (!font) {
        throw IOException("The font '" + file.string() + "' could not be opened: " + SdlLibraries::LastError());
    }
    if (!ownFace) {
        TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    }
    fonts_.emplace(key, font);
    return font;
}

} // namespace Corvella::Engine::Window
