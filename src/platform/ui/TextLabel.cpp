/*
 * Measures a label without any font, from the number of code points and lines in its plain text.
 * Both preferred sizes strip the tags first when rich text is on, so markup adds no width.
 */
#include "platform/ui/TextLabel.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace Corvella::Engine::UI {

namespace {

constexpr std::size_t MaxTagLength = 128;

// Code points of each line of UTF-8 text.
template <typename F> void ForEachLineLength(std::string_view text, F&& visit) {
    std::size_t count = 0;
    for (const char c : text) {
        if (c == '\n') {
            visit(count);
            count = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    // The last line has no newline after it, so it is reported here; empty text therefore counts
    // as one line of length 0, and a label at size 36 stays 43.2 high.
    visit(count);
}

} // namespace

std::string TextLabel::StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<' && i + 1 < text.size()) {
            const unsigned char first = static_cast<unsigned char>(text[i + 1]);
            if (std::isalpha(first) || first == '/' || first == '#') {
                // The search stops at a second "<" too, so in "<b<i>" the first "<b" stays as text
                // and only "<i>" is removed.
                const std::size_t end = text.find_first_of("<>", i + 1);
                if (end != std::string_view::npos && text[end] == '>' && end - i <= MaxTagLength) {
                    i = end + 1;
                    continue;
                }
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

std::string TextLabel::PlainText() const {
    return richText_ ? StripTags(text_) : text_;
}

float TextLabel::PreferredWidth() const {
    std::size_t longest = 0;
    ForEachLineLength(PlainText(), [&](std::size_t n) { longest = std::max(longest, n); });
    return static_cast<float>(longest) * fontSize_ * 0.5f;
}

float TextLabel::PreferredHeight() const {
    std::size_t lines = 0;
    ForEachLineLength(PlainText(), [&](std::size_t) { ++lines; });
    return static_cast<float>(lines) * fontSize_ * 1.2f;
}

} // namespace Corvella::Engine::UI
