#pragma once

#include "puzzle/engine/IWordPuzzleInputController.h"
#include "puzzle/engine/WordPuzzleInputTrigger.h"
#include "puzzle/engine/WordPuzzleMoveResult.h"

#include <memory>

namespace Corvella::WordPuzzle::Extensions::Boosters {

// The woodpecker: opens one random hidden letter.
struct WordPuzzleGameWoodpeckerExtensions {
    // The trigger the plain woodpecker move is recorded with (callers pass their own variant).
    static const std::shared_ptr<const WordPuzzlePlayWoodpeckerTrigger>& Trigger();

    // One draw among the hidden letter cells in index order; None without one (no draw, nothing recorded).
    // A missing trigger fails with an ArgumentNullException ("trigger").
    static WordPuzzleMoveResult PlayWoodpecker(IWordPuzzleInputController& controller,
                                               std::shared_ptr<const WordPuzzlePlayWoodpeckerTrigger> trigger);
};

} // namespace Corvella::WordPuzzle::Extensions::Boosters
