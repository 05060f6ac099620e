/*
 * Chooses the cells where an in-game reward item can be placed and finds the items already on the
 * grid. Placement starts at GetTargetCellsForItem, which picks one of three searches from the
 * item's settings; the lookups scan the grid for InGameRewardComponent. Nothing is placed or
 * reserved here, so a caller that asks again before putting its item down may get the same cells.
 * An empty vector means that no fitting place was found, and the returned pointers refer to the
 * game's own cells.
 */
#include "puzzle/plugins/WordPuzzleGameInGameRewardsExtensions.h"

#include "puzzle/plugins/InGameRewardComponent.h"
#include "puzzle/plugins/PluginCellItems.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"

#include <algorithm>

namespace Corvella::Tillora {

using Rewards = WordPuzzleGameInGameRewardsExtensions;
using Corvella::WordPuzzle::WordPuzzleGameWord;

namespace {

// Keeps the word's cell order and drops the cells that hold an item.
std::vector<Rewards::Cell*> FreeCellsOf(const WordPuzzleGameWord& word) {
    std::vector<Rewards::Cell*> cells;
    for (auto* cell : word.Cells()) {
        if (!WordPuzzleGameCellExtensions::HasItem(*cell)) {
            cells.push_back(cell);
        }
    }
    return cells;
}

} // namespace

std::vector<Rewards::Cell*> Rewards::GetTargetCellsForItem(Game& game, const InGameRewardItem& item) {
    // Tested first, so for a multiple item the word's size decides the number of cells and
    // ItemsCount is not consulted.
    if (item.IsMultiple()) {
        return GetEmptyWordCells(game, item);
    }
    // A count of 3 asks for cells in different words; a count of 1 or less falls through to one
    // random cell.
    if (item.ItemsCount() > 1) {
        return WordPuzzleGameExtensions::GetEmptyWordCellsInDifferentWords(game, item.ItemsCount());
    }
    std::vector<Cell*> cells;
    // A full board gives an empty vector, not a vector with a null pointer in it.
    if (auto* cell = GetRandomEmptyCell(game)) {
        cells.push_back(cell);
    }
    return cells;
}

std::vector<Rewards::Cell*> Rewards::GetEmptyWordCells(Game& game, const InGameRewardItem& item) {
    if (item.IslandImpression() || item.PushToIslandWord()) {
        auto islandCells = GetEmptyIslandWordCells(game);
        // IslandImpression insists on an island, so even an empty result is final. With
        // PushToIslandWord alone an empty result falls through to the search among all words.
        if (item.IslandImpression() || !islandCells.empty()) {
            return islandCells;
        }
    }
    WordPuzzleGameWord* word = nullptr;
    const auto minimum = item.MinRewardCount();
    const auto maximum = item.MaxRewardCount();
    if (!game.Words().TryGetRandomWord(
            [minimum, maximum](const WordPuzzleGameWord& candidate) {
                // Made signed for the comparison with the limits, which are inclusive: a minimum
                // of 3 and a maximum of 5 accept words of 3, 4 and 5 cells, but not 6.
                const auto count = static_cast<std::int64_t>(candidate.Cells().size());
                return WordPuzzleGameWordExtensions::ContainsOnlyUnrevealedCellsWithoutItems(candidate) &&
                       count >= minimum && count <= maximum;
            },
            word)) {
        return {};
    }
    // The whole word can be returned unfiltered because the condition has already ruled out
    // revealed cells and items.
    return word->Cells();
}

std::vector<Rewards::Cell*> Rewards::GetEmptyIslandWordCells(Game& game) {
    WordPuzzleGameWord* word = nullptr;
    if (!game.Words().TryGetRandomWord(
            [](const WordPuzzleGameWord& candidate) {
                // Items are allowed at this point and filtered out afterwards: an island of 4
                // cells with one item gives 3 cells.
                return WordPuzzleGameWordExtensions::IsIsland(candidate) &&
                       WordPuzzleGameWordExtensions::ContainsOnlyUnrevealedCells(candidate);
            },
            word)) {
        return {};
    }
    return FreeCellsOf(*word);
}

// Asks about the level's layout alone, so an island counts even when it is revealed or holds
// items.
bool Rewards::IsLevelContainsIslandWords(const Game& game) {
    return std::any_of(game.Words().begin(), game.Words().end(),
                       [](const WordPuzzleGameWord& word) { return WordPuzzleGameWordExtensions::IsIsland(word); });
}

Rewards::Cell* Rewards::GetRandomEmptyCell(Game& game) {
    Cell* cell = nullptr;
    return PluginCellItems::TryGetRandomEmptyCell(game, cell) ? cell : nullptr;
}

std::vector<Rewards::Cell*> Rewards::GetCellsWithItem(Game& game, const InGameRewardItem& item) {
    std::vector<Cell*> cells;
    for (auto& cell : game.Grid()) {
        std::shared_ptr<InGameRewardComponent> component;
        // Compares addresses, so the caller must pass the very object the component holds; an
        // equal copy matches nothing.
        if (cell.TryGetComponent(component) && component->Item().get() == &item) {
            cells.push_back(&cell);
        }
    }
    return cells;
}

std::int32_t Rewards::GetCountOfCellsWithItem(Game& game, const InGameRewardItem& item) {
    return static_cast<std::int32_t>(GetCellsWithItem(game, item).size());
}

std::vector<Rewards::Cell*> Rewards::GetCellsWithInGameRewardsItems(Game& game) {
    return PluginCellItems::CellsWith<InGameRewardComponent>(game);
}

std::vector<Rewards::ItemPtr> Rewards::GetInGameRewardItems(Game& game) {
    std::vector<ItemPtr> items;
    for (auto& cell : game.Grid()) {
        std::shared_ptr<InGameRewardComponent> component;
        // Cells that share an item add it once, in the order of first appearance: cells with A, B,
        // A give A, B. Components without an item are left out.
        if (cell.TryGetComponent(component) && component->Item() &&
            std::find(items.begin(), items.end(), component->Item()) == items.end()) {
            items.push_back(component->Item());
        }
    }
    return items;
}

std::vector<Rewards::ItemPtr> Rewards::GetJumpingItems(Game& game) {
    auto items = GetInGameRewardItems(game);
    // Each pointer can be dereferenced because GetInGameRewardItems has dropped the null ones.
    std::erase_if(items, [](const ItemPtr& item) { return !item->UseJump(); });
    return items;
}

} // namespace Corvella::Tillora
