#pragma once

// The DejaVu Sans family from the system's font folder (Debian's fonts-dejavu-core), opened through SDL_ttf
// at the pixel sizes asked for. Bold, italic and bold italic come from their own files when they are there,
// else from the regular face drawn in that style.

#include "platform/window/SdlLibraries.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace Corvella::Engine::Window {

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
    // Closes every face when more than MaxOpenFaces are open (between frames).
    void Trim();
    std::size_t OpenFaces() const noexcept { return fonts_.size(); }

private:
    void CloseAll();

    SdlLibraries libraries_;
    std::filesystem::path folder_;
    std::map<std::tuple<bool, bool, int>, TTF_Font*> fonts_;
};

} // namespace Corvella::Engine::Window
