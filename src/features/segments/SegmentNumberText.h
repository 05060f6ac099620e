#pragma once

// The blanks and digits of the invariant numbers that segment arguments and BI property values are written
// in: U+0009..U+000D and U+0020 around a number, ASCII digits inside it.

#include <string_view>

namespace Corvella::Segments::SegmentNumberText {

constexpr bool IsNumberWhite(char c) noexcept {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr std::string_view TrimNumberWhite(std::string_view text) noexcept {
    while (!text.empty() && IsNumberWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsNumberWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// True for an empty text too.
constexpr bool AllDigits(std::string_view text) noexcept {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

} // namespace Corvella::Segments::SegmentNumberText
