#pragma once

#include <cstdint>
#include <string>

namespace Corvella::WordPuzzle {

// The direction a board word runs in. There is no value 0.
enum class WordPuzzleAxis : std::int32_t { Horizontal = 1, Vertical = 2 };

// "Horizontal", "Vertical", or the number for any other value.
std::string ToString(WordPuzzleAxis axis);

} // namespace Corvella::WordPuzzle
