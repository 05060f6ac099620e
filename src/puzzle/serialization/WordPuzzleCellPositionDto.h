#pragma once

#include "framework/json/JsonFields.h"

#include <cstdint>

namespace Corvella::WordPuzzle::Serialization {

// A board cell position in saved games and plugin states: x is the column, y the row.
struct WordPuzzleCellPositionDto {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const WordPuzzleCellPositionDto&) const = default;
};
CORVELLA_JSON_FIELDS(WordPuzzleCellPositionDto, x, y)

} // namespace Corvella::WordPuzzle::Serialization
