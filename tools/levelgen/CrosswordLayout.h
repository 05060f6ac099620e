#pragma once

// Lays words out as a compact crossword: words across and down, every word crossing another, crossings
// agreeing, and no word touching another side by side or end to end, so that every run of two or more
// letters on the board is one of the laid-out words.

#include "framework/core/Random.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tools::LevelGen {

struct PlacedWord {
    std::string Text;
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    bool Vertical = false;
};

struct CrosswordLayout {
    std::vector<PlacedWord> Words; // in the order they were laid out; rows and columns start at 0
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
    std::int32_t Crossings = 0;
};

struct CrosswordLayoutOptions {
    std::int32_t TargetWords = 4;
    std::int32_t MaxRows = 10;
    std::int32_t MaxCols = 10;
    // Independent greedy tries; the most compact layout that reaches the target wins.
    std::int32_t Attempts = 12;
};

// Lays out `first` across, then adds words of `candidates` (each at most once, `first` skipped) until the
// target count is reached. Gives nothing when no try reaches the target within the size limits.
std::optional<CrosswordLayout> LayOutCrossword(const std::string& first, const std::vector<std::string>& candidates,
                                               const CrosswordLayoutOptions& options, IRandom& random);

} // namespace Corvella::Tools::LevelGen
