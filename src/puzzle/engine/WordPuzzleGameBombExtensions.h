#pragma once

#include "puzzle/engine/IWordPuzzleInputController.h"
#include "puzzle/engine/WordPuzzleInputTrigger.h"
#include "puzzle/engine/WordPuzzleMoveResult.h"

#include <memory>

namespace Corvella::WordPuzzle::Extensions::Boosters {

// The bomb: opens every cell of one board word, chosen as the ant chooses it.
struct WordPuzzleGameBombExtensions {
    static const std::shared_ptr<const WordPuzzlePlayBombTrigger>& Trigger();

    static WordPuzzleMoveResult PlayBomb(IWordPuzzleInputController& controller);
    // A missing trigger fails with an ArgumentNullException ("trigger").
    static WordPuzzleMoveResult PlayBomb(IWordPuzzleInputController& controller,
                                         std::shared_ptr<const WordPuzzlePlayBombTrigger> trigger);
};

} // namespace Corvella::WordPuzzle::Extensions::Boosters
