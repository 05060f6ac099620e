/*
 * Turns an axis into text; a value that no case matches drops past the switch, so 3 gives "3".
 */
#include "puzzle/engine/WordPuzzleAxis.h"

namespace Corvella::WordPuzzle {

std::string ToString(WordPuzzleAxis axis) {
    switch (axis) {
    case WordPuzzleAxis::Horizontal:
        return "Horizontal";
    case WordPuzzleAxis::Vertical:
        return "Vertical";
    }
    return std::to_string(static_cast<std::int32_t>(axis));
}

} // namespace Corvella::WordPuzzle
