/*
 * Picks out Hebrew and Arabic letters by code point and moves them, reversed, to the front of a
 * text.
 */
#include "ui/widgets/TextHelper.h"

#include "framework/globalization/Unicode.h"

#include <unicode/uchar.h>

namespace Corvella::Widgets {

// The category test leaves out the range's digits, such as U+0660.
bool TextHelper::IsHebrewOrArabic(char32_t c) {
    return c >= 0x0590 && c <= 0x06FF && u_charType(static_cast<UChar32>(c)) == U_OTHER_LETTER;
}

std::string TextHelper::ReverseHebrewAndArabic(std::string_view text) {
    std::u32string result;
    std::u32string others;
    for (char32_t c : Globalization::Unicode::ToCodePoints(text)) {
        if (IsHebrewOrArabic(c)) {
            // Front insertion reverses: letters A, B, C in A1B2C give CBA12.
            result.insert(result.begin(), c);
        } else {
            others.push_back(c);
        }
    }
    return Globalization::Unicode::ToUtf8(result + others);
}

} // namespace Corvella::Widgets
