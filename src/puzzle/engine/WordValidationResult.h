#pragma once

#include <cstdint>
#include <string>

namespace Corvella::WordPuzzle {

// The answer of every add operation of the level builder. Reached as WordPuzzleLevelBuilder::WordValidationResult.
enum class WordValidationResult : std::int32_t {
    Ok = 0,
    Invalid = 1,
    InvalidAxis = 2,
    InvalidScore = 3,
    InvalidPosition = 4,
    TooShort = 5,
    TooLong = 6,
    Word = 7,
    ExtraWord = 8,
    Conflict = 9,
    InvalidRevealedLetters = 10,
};

// The value's name ("Ok", "Conflict", ...), or its number for a value outside the list.
std::string ToString(WordValidationResult result);

} // namespace Corvella::WordPuzzle
