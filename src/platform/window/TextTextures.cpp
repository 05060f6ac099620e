/*
 * Turns label texts and captions into SDL textures and keeps them from frame to frame. Get and
 * Caption look up an entry, stamp it with the current frame and call Make only when the entry is
 * new or, for a label, its key has changed. Make parses the text into runs, has Layout break them
 * into lines, and draws these on one surface that becomes the texture. EndFrame moves the frame
 * counter on and destroys what has gone unused, so it belongs after the frame's drawing. The maps
 * own the textures; a returned reference is good only until its entry is remade or erased.
 */
#include "platform/window/TextTextures.h"

#include "platform/engine/Debug.h"
#include "platform/ui/TextLabel.h"
#include "platform/window/Bidi.h"
#include "platform/window/RichText.h"
#include "platform/window/SdlColor.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Corvella::Engine::Window {

namespace {

using Line = std::vector<TextRun>;

bool SameTextureStyle(const TextRun& a, const TextRun& b) {
    return a.color == b.color && a.bold == b.bold && a.italic == b.italic;
}

// Grows the last run when the style matches, so a new run starts only where the style changes:
// "ab" and then "cd" in one style leave a single run "abcd".
void Append(Line& line, const TextRun& style, std::string_view text) {
    if (text.empty()) {
        return;
    }
    if (!line.empty() && SameTextureStyle(line.back(), style)) {
        line.back().text += text;
    } else {
        line.push_back({std::string(text), style.color, style.bold, style.italic});
    }
}

class Layout {
public:
    Layout(FontLibrary& fonts, int pixels, int boxWidth) : fonts_(&fonts), pixels_(pixels), boxWidth_(boxWidth) {}

    // Sums the pieces as Make does when it moves x along, so the width used for wrapping and
    // alignment agrees with what is drawn, fallback fonts included.
    int Width(const TextRun& style, std::string_view text) const {
        if (text.empty()) {
            return 0;
        }
        int width = 0;
        for (const FacePiece& piece : fonts_->Pieces(style.bold, style.italic, pixels_, text)) {
            int w = 0;
            int h = 0;
            TTF_SizeUTF8(piece.font, piece.text.c_str(), &w, &h);
            width += w;
        }
        return width;
    }

    int Width(const Line& line) const {
        int width = 0;
        for (const TextRun& run : line) {
            width += Width(run, run.text);
        }
        return width;
    }

    // The runs broken at line feeds and, with a box width, between words.
    std::vector<Line> Lines(const std::vector<TextRun>& runs) const {
        // Starting with one line means an empty text still has a line, and "a\n" has two.
        std::vector<Line> lines(1);
        // The width carries over from run to run, so a word in a new colour still wraps against
        // what the line already holds.
        int width = 0;
        for (const TextRun& run : runs) {
            std::string_view rest = run.text;
            while (!rest.empty()) {
                if (rest.front() == '\n') {
                    lines.emplace_back();
                    width = 0;
                    rest.remove_prefix(1);
                    continue;
                }
                if (rest.front() == '\r') {
                    rest.remove_prefix(1);
                    continue;
                }
                // A word and the blanks after it.
                std::size_t wordEnd = 0;
                // Comparing single bytes is enough in UTF-8: no byte of a longer character equals
                // a blank or a line break.
                while (wordEnd < rest.size() && rest[wordEnd] != ' ' && rest[wordEnd] != '\n' &&
                       rest[wordEnd] != '\r') {
                    ++wordEnd;
                }
                std::size_t end = wordEnd;
                while (end < rest.size() && rest[end] == ' ') {
                    ++end;
                }
                const std::string_view word = rest.substr(0, wordEnd);
                // The blanks after the word are left out of the test. In a box of 100 with 70
                // used, a word of 30 stays and one of 31 moves down. Without the check for a used
                // width, a word too long for the box would leave an empty line above it.
                if (boxWidth_ > 0 && width > 0 && !word.empty() && width + Width(run, word) > boxWidth_) {
                    TrimEnd(lines.back());
                    lines.emplace_back();
                    width = 0;
                }
                const std::string_view piece = rest.substr(0, end);
                Append(lines.back(), run, piece);
                width += Width(run, piece);
                rest.remove_prefix(end);
            }
        }
        // Blanks left at a line's end would count in its width and push centred and right-aligned
        // text to the left.
        for (Line& line : lines) {
            TrimEnd(line);
        }
        return lines;
    }

private:
    static void TrimEnd(Line& line) {
        while (!line.empty()) {
            std::string& text = line.back().text;
            const auto last = text.find_last_not_of(' ');
            if (last != std::string::npos) {
                text.resize(last + 1);
                return;
            }
            // This run was blanks only, so trimming goes on in the run before it; a line of
            // nothing but blanks ends up empty.
            line.pop_back();
        }
    }

    FontLibrary* fonts_;
    int pixels_;
    int boxWidth_;
};

// Alpha stays out of the key, so a label that fades keeps its texture.
std::uint32_t Rgb(const UI::TextLabel& label) {
    const SDL_Color c = ToSdlColor(label.GetColor());
    return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

} // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(&fonts) {}

// Has to run while the renderer still exists, because destroying an SDL renderer frees its
// textures too.
TextTextures::~TextTextures() {
    for (auto& [id, entry] : entries_) {
        if (entry.made.texture) {
            SDL_DestroyTexture(entry.made.texture);
        }
    }
    for (auto& [text, entry] : captions_) {
        if (entry.made.texture) {
            SDL_DestroyTexture(entry.made.texture);
        }
    }
}

const TextTexture& TextTextures::Caption(const std::string& text, int pixels) {
    const int size = std::clamp(pixels, FontLibrary::MinPixels, FontLibrary::MaxPixels);
    std::string id = std::to_string(size) + ":" + text;
    auto [it, added] = captions_.try_emplace(std::move(id));
    it->second.lastUsed = frame_;
    // A null result is kept as well, so a caption that shows nothing is not laid out again each
    // frame.
    if (added) {
        it->second.made = Make(Key{text, false, false, static_cast<int>(UI::TextAlignment::Center), size, 0, 0xFFFFFFu,
                                   fonts_->FallbackVersion()});
    }
    return it->second.made;
}

const TextTexture& TextTextures::Get(const UI::TextLabel& label, int pixels, int boxWidth) {
    Key key{label.Text(),
            label.RichText(),
            label.IsRightToLeftText(),
            static_cast<int>(label.Alignment()),
            std::clamp(pixels, FontLibrary::MinPixels, FontLibrary::MaxPixels),
            std::max(boxWidth, 0),
            Rgb(label),
            fonts_->FallbackVersion()};
    Entry& entry = entries_[label.InstanceId()];
    entry.lastUsed = frame_;
    if (entry.label.Get() == &label && entry.key == key) {
        return entry.made;
    }
    if (entry.made.texture) {
        SDL_DestroyTexture(entry.made.texture);
    }
    entry.label.Reset(&label);
    // Make reads the key by reference, so it has to come before the key is moved into the entry.
    entry.made = Make(key);
    entry.key = std::move(key);
    return entry.made;
}

void TextTextures::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        // The counter has already moved on, so an entry drawn in the frame now ending is 1 frame
        // old; with KeepFrames at 120 it goes at 121.
        if (entry.label && frame_ - entry.lastUsed <= KeepFrames) {
            ++it;
            continue;
        }
        if (entry.made.texture) {
            SDL_DestroyTexture(entry.made.texture);
        }
        it = entries_.erase(it);
    }
    for (auto it = captions_.begin(); it != captions_.end();) {
        if (frame_ - it->second.lastUsed <= KeepFrames) {
            ++it;
            continue;
        }
        if (it->second.made.texture) {
            SDL_DestroyTexture(it->second.made.texture);
        }
        it = captions_.erase(it);
    }
    // Font pointers are used only inside Make and Layout::Width, so none is held here when the
    // fonts are trimmed.
    fonts_->Trim();
}

TextTexture TextTextures::Make(const Key& key) {
    ++made_;
    const Color base{static_cast<float>((key.rgb >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((key.rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(key.rgb & 0xFF) / 255.0f,
                     1.0f};
    const Layout layout(*fonts_, key.pixels, key.boxWidth);
    std::vector<Line> lines = layout.Lines(RichText::Parse(key.text, key.rich, base));
    // Reordering comes after the line breaks: wrapping needs the reading order, or the end of the
    // text could land on the first line.
    if (key.rightToLeft) {
        for (Line& line : lines) {
            line = Bidi::VisualRightToLeft(line);
        }
    }
    std::vector<int> widths;
    int width = 0;
    for (const Line& line : lines) {
        widths.push_back(layout.Width(line));
        width = std::max(width, widths.back());
    }
    // The regular face sets the spacing for the whole text, so bold runs or fallback letters do
    // not make lines uneven.
    const int lineHeight = TTF_FontLineSkip(fonts_->Get(false, false, key.pixels));
    const int height = lineHeight * static_cast<int>(lines.size());
    if (width <= 0 || height <= 0) {
        return {};
    }
    const int surfaceWidth = std::min(width, MaxSide);
    const int surfaceHeight = std::min(height, MaxSide);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, surfaceWidth, surfaceHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Debug::LogWarning("A text could not be drawn: " + SdlLibraries::LastError());
        return {};
    }
    SDL_FillRect(surface, nullptr, 0);
    // Alignment values count left, centre, right in rows of three, so the remainder is the column.
    // Value 4 gives 1, centre: a line of 120 in a width of 200 starts at x = 40.
    const int horizontal = key.alignment % 3;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const int y = static_cast<int>(l) * lineHeight;
        if (y >= surfaceHeight) {
            break;
        }
        int x = horizontal == 0 ? 0 : horizontal == 1 ? (width - widths[l]) / 2 : width - widths[l];
        for (const TextRun& run : lines[l]) {
            // Letters the run's face lacks come from the fallback fonts, piece by piece.
            for (const FacePiece& piece : fonts_->Pieces(run.bold, run.italic, key.pixels, run.text)) {
                SDL_Surface* glyphs = TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), ToSdlColor(run.color));
                int w = 0;
                int h = 0;
                TTF_SizeUTF8(piece.font, piece.text.c_str(), &w, &h);
                if (glyphs) {
                    // Runs sit side by side: copy them as they are, alpha included.
                    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                    SDL_Rect at{x, y, glyphs->w, glyphs->h};
                    SDL_BlitSurface(glyphs, nullptr, surface, &at);
                    SDL_FreeSurface(glyphs);
                }
                // Moves on by the measured width, not the glyph surface's, and does so even when
                // rendering failed, so later pieces keep their places.
                x += w;
            }
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Debug::LogWarning("A text could not be drawn: " + SdlLibraries::LastError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return {texture, surfaceWidth, surfaceHeight};
}

} // namespace Corvella::Engine::Window
