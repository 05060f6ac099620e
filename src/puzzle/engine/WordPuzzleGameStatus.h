#pragma once

#include <cstdint>
#include <string>

namespace Corvella::WordPuzzle {

// The life of a game: Created -> Started -> Completed (and back to Started when more turns are granted).
// Cancelled and Expired only come from a restored state.
enum class WordPuzzleGameStatus : std::int32_t {
    None = 0,
    Created = 1,
    Started = 2,
    Completed = 3,
    Cancelled = 4,
    Expired = 5,
};

// The outcome of one move.
enum class WordPuzzleMoveResultStatus : std::int32_t {
    None = 0,
    InvalidState = 1,
    InvalidInput = 2,
    CellsRevealed = 3,
    WordAlreadyFound = 4,
    ExtraWordFound = 5,
    ExtraWordAlreadyFound = 6,
    WrongWord = 7,
};

// What a move played.
enum class WordPuzzleInputType : std::int32_t { None = 0, Word = 1, Reveal = 2, Win = 3, Lose = 4 };

// The value's name, or its number for a value outside the list.
std::string ToString(WordPuzzleGameStatus status);
std::string ToString(WordPuzzleMoveResultStatus status);
std::string ToString(WordPuzzleInputType type);

} // namespace Corvella::WordPuzzle
