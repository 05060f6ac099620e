/*
 * Walks UTF-8 text character by character and measures it in UTF-16 units. Both functions step
 * alike, so Count gives the size of Split's result: "a" followed by U+1F600 makes 3.
 */
#include "wordgame/screen/TextUnits.h"

#include "framework/globalization/Unicode.h"

namespace Corvella::Tillora::Presentation {

namespace Unicode = Globalization::Unicode;

std::size_t TextUnits::Count(std::string_view text) {
    std::size_t units = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        char32_t c = 0;
        if (Unicode::TryDecodeUtf8(text, offset, c)) {
            units += c > 0xFFFF ? 2 : 1;
        } else {
            // A successful decode moves the offset itself; after a failed one it must move by
            // hand, or the loop would never end.
            ++offset;
            ++units;
        }
    }
    return units;
}

std::vector<std::string> TextUnits::Split(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t start = offset;
        char32_t c = 0;
        if (Unicode::TryDecodeUtf8(text, offset, c)) {
            parts.emplace_back(text.substr(start, offset - start));
            if (c > 0xFFFF) {
                parts.emplace_back();
            }
        } else {
            ++offset;
            parts.push_back(Unicode::ToUtf8(U'\uFFFD'));
        }
    }
    return parts;
}

} // namespace Corvella::Tillora::Presentation
