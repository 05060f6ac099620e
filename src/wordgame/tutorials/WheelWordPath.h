#pragma once

// The wheel tiles a word is swiped over, in the order of its letters: for each letter the first tile (in wheel
// order) not taken yet whose text is that letter, or a tile of two or more characters whose text is that letter
// followed by the next one (a "QU" tile), which then covers the next letter too. Texts are compared ordinally
// after lower-casing. A letter no free tile matches adds nothing.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

struct WheelWordPath {
    // The indices into `tileTexts` of the tiles that spell `wordLetters` (one text per letter), in letter order.
    static std::vector<std::size_t> FindWordOnWheel(const std::vector<std::string>& wordLetters,
                                                    const std::vector<std::string>& tileTexts);
    // As above into `path` (cleared first), reusing `scratch` for the lower-cased texts.
    static void FindWordOnWheel(const std::vector<std::string>& wordLetters, const std::vector<std::string>& tileTexts,
                                std::vector<std::size_t>& path, std::vector<std::string>& scratch);

    // The text lower-cased: ASCII letters directly, anything else through the invariant culture.
    static void AppendLower(std::string_view text, std::string& out);
};

} // namespace Corvella::Tillora
