#pragma once

#include "puzzle/engine/WordPuzzleLevelBuilder.h"

#include <string>
#include <string_view>

namespace Corvella::WordPuzzle {

struct WordPuzzleLevelBuilderExtensions {
    // Adds a word as level records hold it: horizontal words of right-to-left cultures are stored left to right
    // with x at their leftmost cell, so they are turned around and x moves to their rightmost cell first. A start
    // column pushed past the largest integer answers InvalidPosition.
    static WordValidationResult AddWordFromOldLevelFormat(WordPuzzleLevelBuilder& builder, std::string_view word,
                                                          std::optional<std::string> alt,
                                                          std::optional<std::string> definition, std::int32_t x,
                                                          std::int32_t y, WordPuzzleAxis axis,
                                                          std::optional<std::vector<std::int32_t>> revealedLetters,
                                                          std::int32_t score);

    // The text with its code points in reverse order. A byte that is not part of a well-formed sequence is
    // moved as one unit.
    static std::string ReverseWord(std::string_view input);
};

} // namespace Corvella::WordPuzzle
