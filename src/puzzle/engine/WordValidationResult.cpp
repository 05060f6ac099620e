/*
 * Maps a validation result to its enumerator's name through a switch, with the number as the
 * fallback.
 */
#include "puzzle/engine/WordValidationResult.h"

namespace Corvella::WordPuzzle {

std::string ToString(WordValidationResult result) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new value that has no name here.
    switch (result) {
    case WordValidationResult::Ok:
        return "Ok";
    case WordValidationResult::Invalid:
        return "Invalid";
    case WordValidationResult::InvalidAxis:
        return "InvalidAxis";
    case WordValidationResult::InvalidScore:
        return "InvalidScore";
    case WordValidationResult::InvalidPosition:
        return "InvalidPosition";
    case WordValidationResult::TooShort:
        return "TooShort";
    case WordValidationResult::TooLong:
        return "TooLong";
    case WordValidationResult::Word:
        return "Word";
    case WordValidationResult::ExtraWord:
        return "ExtraWord";
    case WordValidationResult::Conflict:
        return "Conflict";
    case WordValidationResult::InvalidRevealedLetters:
        return "InvalidRevealedLetters";
    }
    // An enum variable can hold an unlisted number after a cast: 42 gives "42".
    return std::to_string(static_cast<std::int32_t>(result));
}

} // namespace Corvella::WordPuzzle
