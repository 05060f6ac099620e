#pragma once

// Label texts as textures, one per label, made again only when something the texture shows changed (the
// text, rich-text flag, colour, font size in pixels, alignment, right-to-left flag, the width it wraps in, or
// the labels' fallback fonts).
// The text is laid out in lines: it breaks at line feeds and, where a box width is given, between words that
// would run past it (a word longer than the box keeps its own line). Lines are aligned left, centre or right
// by the label's alignment; a right-to-left label reorders each line (see Bidi). Colour tags colour their
// runs; outside them the text has the label's colour without its alpha (the drawing applies that).

#include "platform/engine/Object.h"
#include "platform/window/FontLibrary.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Corvella::Engine::UI {
class TextLabel;
}

namespace Corvella::Engine::Window {

struct TextTexture {
    // Null when the text shows nothing (blanks only, or SDL could not make it).
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class TextTextures {
public:
    // Frames a label's texture is kept while the label is not drawn.
    static constexpr std::int64_t KeepFrames = 120;
    // Text is cut at this size (pixels) on either side.
    static constexpr int MaxSide = 2048;

    TextTextures(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // The label's text at `pixels` font size, wrapped in `boxWidth` pixels (0 or less: no wrapping).
    const TextTexture& Get(const UI::TextLabel& label, int pixels, int boxWidth);
    // A line of plain text of its own (no label) in white at `pixels` font size, kept while it is drawn.
    const TextTexture& Caption(const std::string& text, int pixels);
    // Ends a frame: textures of destroyed labels, and of labels and captions not drawn for KeepFrames frames, go.
    void EndFrame();

    std::size_t Count() const noexcept { return entries_.size(); }
    std::size_t CaptionCount() const noexcept { return captions_.size(); }
    // Textures made so far.
    std::uint64_t Made() const noexcept { return made_; }

private:
    struct Key {
        std::string text;
        bool rich = true;
        bool rightToLeft = false;
        int alignment = 0;
        int pixels = 0;
        int boxWidth = 0;
        std::uint32_t rgb = 0;
        // The labels' fallback fonts it was drawn with.
        std::uint64_t fallbackVersion = 0;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        ObjectPtr<const UI::TextLabel> label;
        Key key;
        TextTexture made;
        std::int64_t lastUsed = 0;
    };
    struct CaptionEntry {
        TextTexture made;
        std::int64_t lastUsed = 0;
    };

    TextTexture Make(const Key& key);

    SDL_Renderer* renderer_;
    FontLibrary* fonts_;
    std::unordered_map<std::int64_t, Entry> entries_;
    std::unordered_map<std::string, CaptionEntry> captions_;
    std::int64_t frame_ = 0;
    std::uint64_t made_ = 0;
};

} // namespace Corvella::Engine::Window
