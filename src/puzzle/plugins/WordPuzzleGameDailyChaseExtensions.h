#pragma once

// The daily chase's move on the board model.

#include "puzzle/engine/IWordPuzzleInputController.h"
#include "puzzle/engine/WordPuzzleMoveResult.h"
#include "puzzle/engine/WordPuzzleTilloraTriggers.h"

#include <memory>

namespace Corvella::WordPuzzle {
class WordPuzzleCell;
}

namespace Corvella::Tillora {

struct WordPuzzleGameDailyChaseExtensions {
    // The shared trigger of the daily-chase move without one.
    static const std::shared_ptr<const WordPuzzleGameDailyChaseTrigger>& Trigger();

    // The daily-chase move with the shared trigger.
    static WordPuzzle::WordPuzzleMoveResult PlayDailyChase(WordPuzzle::IWordPuzzleInputController& controller,
                                                           WordPuzzle::WordPuzzleCell* cell);
    // Reveals exactly that one cell through the controller and returns its answer. A missing cell ("cell") or
    // trigger ("trigger") fails with an ArgumentNullException, in that order.
    static WordPuzzle::WordPuzzleMoveResult
    PlayDailyChase(WordPuzzle::IWordPuzzleInputController& controller, WordPuzzle::WordPuzzleCell* cell,
                   std::shared_ptr<const WordPuzzleGameDailyChaseTrigger> trigger);
};

} // namespace Corvella::Tillora
