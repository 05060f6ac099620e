/*
 * Adapts words from the older level records to the builder's convention for right-to-left text,
 * then leaves the checks and storage to AddWord.
 */
#include "puzzle/engine/WordPuzzleLevelBuilderExtensions.h"

#include "puzzle/engine/WordUtility.h"

#include <limits>
#include <vector>

namespace Corvella::WordPuzzle {

WordValidationResult WordPuzzleLevelBuilderExtensions::AddWordFromOldLevelFormat(
    WordPuzzleLevelBuilder& builder, std::string_view word, std::optional<std::string> alt,
    std::optional<std::string> definition, std::int32_t x, std::int32_t y, WordPuzzleAxis axis,
    std::optional<std::vector<std::int32_t>> revealedLetters, std::int32_t score) {
    if (axis == WordPuzzleAxis::Horizontal && builder.Culture()->IsRightToLeft()) {
        // A word of length 3 stored at x = 1 ends at 1 + 3 - 1 = 3, and the builder then runs
        // leftward over 3, 2 and 1. The sum is 64-bit because x has not been checked against the
        // board yet.
        const std::int64_t rightmost = static_cast<std::int64_t>(x) + WordUtility::Utf16Length(word) - 1;
        if (rightmost > std::numeric_limits<std::int32_t>::max()) {
            return WordValidationResult::InvalidPosition;
        }
        const std::string reversed = ReverseWord(word);
        return builder.AddWord(reversed, std::move(alt), std::move(definition), static_cast<std::int32_t>(rightmost), y,
                               axis, std::move(revealedLetters), score);
    }
    return builder.AddWord(word, std::move(alt), std::move(definition), x, y, axis, std::move(revealedLetters), score);
}

// Reverses whole code points, since reversing bytes would break multi-byte ones: bytes 61 C3 A9 62
// become 62 C3 A9 61. The views point into input, so no text is copied until the result is joined.
std::string WordPuzzleLevelBuilderExtensions::ReverseWord(std::string_view input) {
    std::vector<std::string_view> units;
    std::size_t index = 0;
    while (index < input.size()) {
        const std::size_t start = index;
        char32_t codePoint = 0;
        // The result is ignored because only the advance of index matters; the loop relies on it
        // to end.
        WordUtility::TryReadCodePoint(input, index, codePoint);
        units.push_back(input.substr(start, index - start));
    }
    std::string reversed;
    reversed.reserve(input.size());
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        reversed += *it;
    }
    return reversed;
}

} // namespace Corvella::WordPuzzle
