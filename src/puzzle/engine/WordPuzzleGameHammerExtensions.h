#pragma once

#include "puzzle/engine/IWordPuzzleInputController.h"
#include "puzzle/engine/WordPuzzleInputTrigger.h"
#include "puzzle/engine/WordPuzzleMoveResult.h"

#include <memory>

namespace Corvella::WordPuzzle {
class WordPuzzleCell;
}

namespace Corvella::WordPuzzle::Extensions::Boosters {

// The hammer: opens the cell the player chose.
struct WordPuzzleGameHammerExtensions {
    static const std::shared_ptr<const WordPuzzlePlayHammerTrigger>& Trigger();

    // A revealed cell answers InvalidInput (not recorded); otherwise the cell is revealed through the
    // controller. A missing cell fails with an ArgumentNullException ("cell").
    static WordPuzzleMoveResult PlayHammer(IWordPuzzleInputController& controller, WordPuzzleCell* cell);
    // A missing cell ("cell") or trigger ("trigger") fails with an ArgumentNullException, in that order.
    static WordPuzzleMoveResult PlayHammer(IWordPuzzleInputController& controller, WordPuzzleCell* cell,
                                           std::shared_ptr<const WordPuzzlePlayHammerTrigger> trigger);
};

} // namespace Corvella::WordPuzzle::Extensions::Boosters
