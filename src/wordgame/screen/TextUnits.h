#pragma once

// Letters of level text counted the way the wheel and the strip count them: in UTF-16 units.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora::Presentation {

struct TextUnits {
    // The number of UTF-16 units of the text; a byte that is not well-formed UTF-8 counts as one unit.
    static std::size_t Count(std::string_view text);
    // One entry per UTF-16 unit: a character of one unit is one entry; a character of two units (above
    // U+FFFF) is itself followed by an empty entry, since half of it cannot be shown on its own. A byte that
    // is not well-formed UTF-8 becomes U+FFFD.
    static std::vector<std::string> Split(std::string_view text);
};

} // namespace Corvella::Tillora::Presentation
