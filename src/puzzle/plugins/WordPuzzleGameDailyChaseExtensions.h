#pragma once

// The daily chase's move and its board queries. Random choices use the grid's and the word collection's random
// pick (one draw among the cells or words that pass).

#include "puzzle/engine/IWordPuzzleInputController.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleMoveResult.h"
#include "puzzle/engine/WordPuzzleTilloraTriggers.h"

#include <memory>
#include <vector>

namespace Corvella::Tillora {

struct WordPuzzleGameDailyChaseExtensions {
    using Cell = Corvella::WordPuzzle::WordPuzzleCell;
    using Game = Corvella::WordPuzzle::WordPuzzleGame;
    using Word = Corvella::WordPuzzle::WordPuzzleGameWord;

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

    // The first cell, in grid order, with the chasing bee (a bee that is not free).
    static bool TryGetDailyChaseItemCell(Game& game, Cell*& cell);
    // Every cell with a free bee, in grid order; false when there is none.
    static bool TryGetDailyChaseFreeItemCell(Game& game, std::vector<Cell*>& cells);
    // The cell's vertical word when it is marked used, else its horizontal word when that is.
    static bool TryGetDailyChaseWord(const Cell& cell, Word*& word);
    // A random word that is not found, has at least 3 letters, and whose first two cells are unrevealed and
    // hold no item.
    static bool TryGetDailyChaseFirstWord(Game& game, Word*& word);
    // A random unrevealed cell without an item with a usable word, and that word: the vertical word when it is
    // usable, else the horizontal one.
    static bool TryGetNextDailyChaseCell(Game& game, Cell*& cell, Word*& word);
    // A random unrevealed cell without an item.
    static bool TryGetCellForAdditionalBee(Game& game, Cell*& cell);
    // The word exists and is not marked used.
    static bool CanUseWord(const Word* word);
    // The game has a daily-chase plugin whose restored chase belongs to the current campaign.
    static bool IsCurrentDailyChaseCampaign(const Game& game);
};

} // namespace Corvella::Tillora
