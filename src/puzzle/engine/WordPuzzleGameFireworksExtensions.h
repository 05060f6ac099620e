#pragma once

#include "puzzle/engine/IWordPuzzleInputController.h"
#include "puzzle/engine/WordPuzzleInputTrigger.h"
#include "puzzle/engine/WordPuzzleMoveResult.h"

#include <cstdint>
#include <memory>

namespace Corvella::WordPuzzle::Extensions::Boosters {

// The fireworks: open up to four hidden letters anywhere on the board.
struct WordPuzzleGameFireworksExtensions {
    static constexpr std::int32_t MaxCells = 4;

    // The trigger the plain fireworks move is recorded with (callers pass their own variant).
    static const std::shared_ptr<const WordPuzzlePlayFireworksTrigger>& Trigger();

    // Picks min(4, hidden letters) distinct hidden letter cells, one draw each among the cells not picked yet
    // (index order), and reveals them in pick order. None without a hidden letter (no draw, nothing recorded).
    // A missing trigger fails with an ArgumentNullException ("trigger").
    static WordPuzzleMoveResult PlayFireworks(IWordPuzzleInputController& controller,
                                              std::shared_ptr<const WordPuzzlePlayFireworksTrigger> trigger);
};

} // namespace Corvella::WordPuzzle::Extensions::Boosters
