#pragma once

// The Hebrew and Arabic letter test and the reordering used for a subscription price text.

#include <string>
#include <string_view>

namespace Corvella::Widgets {

struct TextHelper {
    // U+0590..U+06FF and of the general category "other letter" (Lo).
    static bool IsHebrewOrArabic(char32_t c);
    // Every Hebrew or Arabic letter in reverse order, followed by all other characters in their order.
    // Ill-formed UTF-8 fails with FormatException.
    static std::string ReverseHebrewAndArabic(std::string_view text);
};

} // namespace Corvella::Widgets
