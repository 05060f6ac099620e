#pragma once

#include "puzzle/engine/WordPuzzleInput.h"
#include "puzzle/engine/WordPuzzleMoveResult.h"

#include <vector>

namespace Corvella::WordPuzzle {

class WordPuzzleCell;
class WordPuzzleGame;

// Through what moves are played: the game acts for its active player, a player for itself. Booster moves act
// through this, so the same code serves both.
class IWordPuzzleInputController {
public:
    virtual ~IWordPuzzleInputController() = default;
    virtual WordPuzzleGame& Game() = 0;
    // Fails with an ArgumentNullException for a null cell ("cells") or a missing trigger ("trigger").
    virtual WordPuzzleMoveResult RevealCells(const std::vector<WordPuzzleCell*>& cells, TriggerPtr trigger) = 0;
};

} // namespace Corvella::WordPuzzle
