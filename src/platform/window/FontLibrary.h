#pragma once

// The DejaVu Sans family from the system's font folder (Debian's fonts-dejavu-core), opened through SDL_ttf
// at the pixel sizes asked for. Bold, italic and bold italic come from their own files when they are there,
// else from the regular face drawn in that style.
//
// Letters the face lacks are drawn with the fallback fonts of the labels (platform/ui FallbackFonts::Global),
// the first one that has the letter; a letter none has stays with the face (its missing-letter box). A
// fallback font's file is opened as it is named, or, when no file is there, by its file name in this
// library's folder (so that a catalogue can name a font of the built-in set). A fallback file that cannot be
// opened is logged once and left out.

#include "platform/window/SdlLibraries.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Corvella::Engine {
class FontAsset;
}

namespace Corvella::Engine::Window {

// A piece of text and the face that draws it.
struct FacePiece {
    TTF_Font* font = nullptr;
    std::string text;
};

class FontLibrary {
public:
    static constexpr const char* DefaultFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* RegularFile = "DejaVuSans.ttf";
    static constexpr int MinPixels = 1;
    static constexpr int MaxPixels = 512;

    // IOException naming the missing file (and the package that has it) when the regular face is not in
    // `folder`.
    explicit FontLibrary(std::filesystem::path folder = DefaultFolder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Faces kept open across frames; text animated in size would otherwise keep a face per size.
    static constexpr std::size_t MaxOpenFaces = 48;

    // The face of that style at that pixel size (clamped to MinPixels..MaxPixels), opened on first use and
    // valid until Trim; IOException when the file cannot be opened.
    TTF_Font* Get(bool bold, bool italic, int pixels);
    // The text cut into runs of letters drawn by the same face: the style's face, or a fallback font for the
    // letters it lacks. Ill-formed UTF-8 stays with the style's face.
    std::vector<FacePiece> Pieces(bool bold, bool italic, int pixels, std::string_view text);
    // Changes whenever the labels' fallback list does (a text drawn before must be drawn again).
    std::uint64_t FallbackVersion() const;
    // Closes every face when more than MaxOpenFaces are open (between frames).
    void Trim();
    std::size_t OpenFaces() const noexcept { return fonts_.size() + fallbackFaces_.size(); }

private:
    void CloseAll();
    // The fallback font's face in that style and size; null when its file cannot be opened.
    TTF_Font* Fallback(const FontAsset& font, bool bold, bool italic, int pixels);

    SdlLibraries libraries_;
    std::filesystem::path folder_;
    std::map<std::tuple<bool, bool, int>, TTF_Font*> fonts_;
    std::map<std::tuple<std::filesystem::path, bool, bool, int>, TTF_Font*> fallbackFaces_;
    std::set<std::filesystem::path> refusedFallbacks_;
};

} // namespace Corvella::Engine::Window
