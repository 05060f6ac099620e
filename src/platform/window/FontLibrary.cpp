/*
 * Opens font faces on demand, keeps them in two maps, and cuts a text into runs that one face can
 * draw. Pieces asks Get for the style's own face, and Fallback for another one where a letter is
 * missing. The faces belong to the maps and are handed out as plain pointers, so a caller must not
 * keep one past Trim or the library's end.
 */
#include "platform/window/FontLibrary.h"

#include "platform/engine/Debug.h"
#include "platform/ui/FallbackFonts.h"

#include "framework/core/Exceptions.h"
#include "framework/globalization/Unicode.h"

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

// The error_code overload makes a folder that cannot be read count as a missing font, so both end
// in the same IOException.
FontLibrary::FontLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {
    const auto regular = folder_ / RegularFile;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(regular, ec)) {
        throw IOException("The font '" + regular.string() +
                          "' was not found; it comes with the package fonts-dejavu-core (scripts/setup).");
    }
}

// The body runs before any member is destroyed, so the faces close while libraries_ still exists.
FontLibrary::~FontLibrary() {
    CloseAll();
}

// Every pointer given out by Get, Fallback or Pieces dangles after this. refusedFallbacks_ is
// kept, so a file that failed is not tried and logged again.
void FontLibrary::CloseAll() {
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    fonts_.clear();
    for (auto& [key, font] : fallbackFaces_) {
        TTF_CloseFont(font);
    }
    fallbackFaces_.clear();
}

std::uint64_t FontLibrary::FallbackVersion() const {
    return FallbackFonts::Global().Version();
}

// Expects a pixel size already clamped, as Pieces passes it.
TTF_Font* FontLibrary::Fallback(const FontAsset& font, bool bold, bool italic, int pixels) {
    std::filesystem::path file = font.File();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) && !file.filename().empty()) {
        file = folder_ / file.filename();
    }
    // The key holds the path after the folder lookup, so two font assets that end at the same file
    // share a face.
    const auto key = std::make_tuple(file, bold, italic, pixels);
    if (const auto it = fallbackFaces_.find(key); it != fallbackFaces_.end()) {
        return it->second;
    }
    // Refusal is by file alone: one failure rules it out at every size and style.
    if (refusedFallbacks_.contains(file)) {
        return nullptr;
    }
    TTF_Font* face = TTF_OpenFont(file.c_str(), pixels);
    if (!face) {
        refusedFallbacks_.insert(file);
        Debug::LogWarning("The fallback font '" + font.Name() + "' (" + file.string() +
                          ") could not be opened: " + SdlLibraries::LastError());
        return nullptr;
    }
    TTF_SetFontStyle(face, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    fallbackFaces_.emplace(key, face);
    return face;
}

std::vector<FacePiece> FontLibrary::Pieces(bool bold, bool italic, int pixels, std::string_view text) {
    pixels = std::clamp(pixels, MinPixels, MaxPixels);
    TTF_Font* own = Get(bold, italic, pixels);
    const auto& fallbacks = FallbackFonts::Global().Fonts();
    std::vector<FacePiece> pieces;
    // Without fallbacks even an empty text gives one piece; with them, an empty text gives none.
    if (fallbacks.empty()) {
        pieces.push_back({own, std::string(text)});
        return pieces;
    }
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t start = offset;
        char32_t letter = 0;
        TTF_Font* face = own;
        if (!Globalization::Unicode::TryDecodeUtf8(text, offset, letter)) {
            // Steps over one byte of ill-formed text, so the loop moves on whatever the decoder
            // did to offset.
            offset = start + 1;
        } else if (!TTF_GlyphIsProvided32(own, letter)) {
            for (const auto& fallback : fallbacks) {
                TTF_Font* other = fallback ? Fallback(*fallback, bold, italic, pixels) : nullptr;
                if (other && TTF_GlyphIsProvided32(other, letter)) {
                    face = other;
                    break;
                }
            }
        }
        // Neighbouring letters of one face share a piece: two own letters, a fallback letter and
        // an own one give three pieces.
        if (pieces.empty() || pieces.back().font != face) {
            pieces.push_back({face, std::string()});
        }
        pieces.back().text.append(text.substr(start, offset - start));
    }
    return pieces;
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
    // The style is drawn artificially only on the regular face; a bold file made bold again would
    // be too heavy.
    if (!ownFace) {
        TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    }
    fonts_.emplace(key, font);
    return font;
}

} // namespace Corvella::Engine::Window
