/*
 * Parses in one pass from left to right: Parse keeps the open styles as a stack of colours and two
 * nesting counters, gathers letters into a current run, and closes that run only when a tag really
 * changes the style. ParseColor reads the value of a colour tag and can also be used alone; its
 * nullopt for an unreadable value becomes, in Parse, the colour already in force. Nothing is kept
 * between calls.
 */
#include "platform/window/RichText.h"

#include "framework/core/AsciiText.h"
#include "framework/core/HexDigits.h"
#include "platform/ui/TextLabel.h"

#include <array>

namespace Corvella::Engine::Window {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Entries must be in lower case, because ParseColor lowers the value before it compares; a capital
// here would never match.
constexpr std::array<NamedColor, 12> Names{{
    {"black", {0.0f, 0.0f, 0.0f}},
    {"blue", {0.0f, 0.0f, 1.0f}},
    {"cyan", {0.0f, 1.0f, 1.0f}},
    {"gray", {0.5f, 0.5f, 0.5f}},
    {"green", {0.0f, 0.5f, 0.0f}},
    {"grey", {0.5f, 0.5f, 0.5f}},
    {"magenta", {1.0f, 0.0f, 1.0f}},
    {"orange", {1.0f, 0.5f, 0.0f}},
    {"purple", {0.63f, 0.13f, 0.94f}},
    {"red", {1.0f, 0.0f, 0.0f}},
    {"white", {1.0f, 1.0f, 1.0f}},
    {"yellow", {1.0f, 0.92f, 0.016f}},
}};

bool SameStyle(const TextRun& a, const TextRun& b) {
    return a.color == b.color && a.bold == b.bold && a.italic == b.italic;
}

} // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    // Only one matching pair is removed.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (value.empty()) {
        return std::nullopt;
    }
    if (value.front() != '#') {
        const std::string name = AsciiText::ToLower(value);
        for (const NamedColor& named : Names) {
            if (named.name == name) {
                return named.color;
            }
        }
        return std::nullopt;
    }
    const std::string_view digits = value.substr(1);
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts at 1, so the forms with 3 and 6 digits are opaque.
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    const std::size_t width = digits.size() == 3 ? 1 : 2;
    for (std::size_t i = 0; i * width < digits.size(); ++i) {
        int value8 = 0;
        for (std::size_t k = 0; k < width; ++k) {
            const int digit = HexDigitValue(digits[i * width + k]);
            if (digit < 0) {
                return std::nullopt;
            }
            value8 = value8 * 16 + digit;
        }
        // A single digit counts as if written twice, and 17 does that: in "#f80" the digits 15, 8
        // and 0 give 255, 136 and 0, the same as "#ff8800".
        channels[i] = static_cast<float>(width == 1 ? value8 * 17 : value8) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<TextRun> RichText::Parse(std::string_view text, bool rich, Color base) {
    std::vector<TextRun> runs;
    // The base colour stays at the bottom and is never popped, so back() is valid however many
    // closing tags the text has.
    std::vector<Color> colors{base};
    int bold = 0;
    int italic = 0;
    TextRun current{{}, base, false, false};
    // Joining with the previous run matters when a style is opened and closed around nothing:
    // "a<b></b>b" flushes "a", drops the empty bold run, and then adds "b" to the first run.
    const auto flush = [&] {
        if (current.text.empty()) {
            return;
        }
        if (!runs.empty() && SameStyle(runs.back(), current)) {
            runs.back().text += current.text;
        } else {
            runs.push_back(current);
        }
        current.text.clear();
    };
    // Called after each tag. The old run is flushed before the new style replaces it, since its
    // letters belong to the old style.
    const auto restyle = [&] {
        TextRun next{{}, colors.back(), bold > 0, italic > 0};
        if (!SameStyle(next, current)) {
            flush();
            current = std::move(next);
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            // Stops at either bracket, so in "1 < 2 <b>" the first '<' meets another '<' and stays
            // as text, while the second one still opens a tag.
            const std::size_t end = text.find_first_of("<>", i + 1);
            if (end != std::string_view::npos && text[end] == '>') {
                const std::string_view candidate = text.substr(i, end - i + 1);
                // A tag exactly when the label's own rule strips the whole of it.
                if (UI::TextLabel::StripTags(candidate).empty()) {
                    const std::string tag = AsciiText::ToLower(candidate.substr(1, candidate.size() - 2));
                    if (tag == "b") {
                        ++bold;
                    } else if (tag == "/b") {
                        bold = bold > 0 ? bold - 1 : 0;
                    } else if (tag == "i") {
                        ++italic;
                    } else if (tag == "/i") {
                        italic = italic > 0 ? italic - 1 : 0;
                    } else if (tag == "/color") {
                        if (colors.size() > 1) {
                            colors.pop_back();
                        }
                    } else if (tag.rfind("color=", 0) == 0 || tag.front() == '#') {
                        const std::string_view value =
                            tag.front() == '#' ? std::string_view(tag) : std::string_view(tag).substr(6);
                        // An unreadable colour pushes the current one again, so that its own
                        // </color> has an entry to pop and does not close the colour around it.
                        colors.push_back(ParseColor(value).value_or(colors.back()));
                    }
                    restyle();
                    i = end + 1;
                    continue;
                }
            }
        }
        current.text.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

} // namespace Corvella::Engine::Window
