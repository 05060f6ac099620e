/*
 * Turns the game, move-result and input enums into text. Each overload maps the listed values to
 * their names in a switch and falls through to the decimal number for anything else, so an
 * unlisted value still gives readable text instead of an error.
 */
#include "puzzle/engine/WordPuzzleGameStatus.h"

namespace Corvella::WordPuzzle {

std::string ToString(WordPuzzleGameStatus status) {
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added value that has no name here.
    switch (status) {
    case WordPuzzleGameStatus::None:
        return "None";
    case WordPuzzleGameStatus::Created:
        return "Created";
    case WordPuzzleGameStatus::Started:
        return "Started";
    case WordPuzzleGameStatus::Completed:
        return "Completed";
    case WordPuzzleGameStatus::Cancelled:
        return "Cancelled";
    case WordPuzzleGameStatus::Expired:
        return "Expired";
    }
    // Reached only by a value cast from outside the list: 9 gives "9".
    return std::to_string(static_cast<std::int32_t>(status));
}

std::string ToString(WordPuzzleMoveResultStatus status) {
    switch (status) {
    case WordPuzzleMoveResultStatus::None:
        return "None";
    case WordPuzzleMoveResultStatus::InvalidState:
        return "InvalidState";
    case WordPuzzleMoveResultStatus::InvalidInput:
        return "InvalidInput";
    case WordPuzzleMoveResultStatus::CellsRevealed:
        return "CellsRevealed";
    case WordPuzzleMoveResultStatus::WordAlreadyFound:
        return "WordAlreadyFound";
    case WordPuzzleMoveResultStatus::ExtraWordFound:
        return "ExtraWordFound";
    case WordPuzzleMoveResultStatus::ExtraWordAlreadyFound:
        return "ExtraWordAlreadyFound";
    case WordPuzzleMoveResultStatus::WrongWord:
        return "WrongWord";
    }
    // The listed results end at 7, so a cast 8 comes out as "8".
    return std::to_string(static_cast<std::int32_t>(status));
}

std::string ToString(WordPuzzleInputType type) {
    switch (type) {
    case WordPuzzleInputType::None:
        return "None";
    case WordPuzzleInputType::Word:
        return "Word";
    case WordPuzzleInputType::Reveal:
        return "Reveal";
    case WordPuzzleInputType::Win:
        return "Win";
    case WordPuzzleInputType::Lose:
        return "Lose";
    }
    // The listed inputs end at 4, so a cast 5 comes out as "5".
    return std::to_string(static_cast<std::int32_t>(type));
}

} // namespace Corvella::WordPuzzle
