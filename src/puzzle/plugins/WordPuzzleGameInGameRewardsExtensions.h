#pragma once

// The board queries of the in-level reward items. Random choices use the grid's and the word collection's
// random pick (one draw among the cells or words that pass).

#include "puzzle/plugins/InGameRewardItem.h"

#include "puzzle/engine/WordPuzzleGame.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella::Tillora {

struct WordPuzzleGameInGameRewardsExtensions {
    using Cell = Corvella::WordPuzzle::WordPuzzleCell;
    using Game = Corvella::WordPuzzle::WordPuzzleGame;
    using ItemPtr = std::shared_ptr<InGameRewardItem>;

    // Where an item goes: a multiple item on the cells of one word (GetEmptyWordCells); an item of more than
    // one cell on that many unrevealed free cells in different words without crossings (fewer when the board
    // has fewer); otherwise one random unrevealed free cell. Empty when there is no room.
    static std::vector<Cell*> GetTargetCellsForItem(Game& game, const InGameRewardItem& item);
    // An island item takes an island word's free cells (GetEmptyIslandWordCells), whatever they are; an item
    // that prefers island words takes them when there are any. Otherwise a random word whose cells are all
    // unrevealed and free and whose cell count lies between the item's minimum and maximum; empty without one.
    static std::vector<Cell*> GetEmptyWordCells(Game& game, const InGameRewardItem& item);
    // The cells without an item of a random island word whose cells are all unrevealed; empty without one.
    static std::vector<Cell*> GetEmptyIslandWordCells(Game& game);
    static bool IsLevelContainsIslandWords(const Game& game);
    // A random unrevealed free cell, or null.
    static Cell* GetRandomEmptyCell(Game& game);
    // The cells, in grid order, whose reward component holds this very item.
    static std::vector<Cell*> GetCellsWithItem(Game& game, const InGameRewardItem& item);
    static std::int32_t GetCountOfCellsWithItem(Game& game, const InGameRewardItem& item);
    // Every cell with a reward component, in grid order.
    static std::vector<Cell*> GetCellsWithInGameRewardsItems(Game& game);
    // The distinct items on the board, in the grid order of their first cell; all, or only the jumping ones.
    static std::vector<ItemPtr> GetInGameRewardItems(Game& game);
    static std::vector<ItemPtr> GetJumpingItems(Game& game);
};

} // namespace Corvella::Tillora
