/*
 * Plays the daily-chase move and answers the questions about bees and words that the daily-chase
 * plugin asks while it places, moves, restores and saves bees. The answers are read from the game
 * on each call: DailyChaseItemComponent marks a cell with a bee, and UsedByDailyChaseWordComponent
 * marks a word the chase has visited. The queries add no marks themselves, so a word they return
 * stays usable until the caller marks it.
 */
#include "puzzle/plugins/WordPuzzleGameDailyChaseExtensions.h"

#include "puzzle/plugins/DailyChaseItemComponent.h"
#include "puzzle/plugins/PluginCellItems.h"
#include "puzzle/plugins/UsedByDailyChaseWordComponent.h"
#include "puzzle/plugins/WordPuzzleGameDailyChasePlugin.h"

#include "puzzle/engine/WordPuzzleBoosterMove.h"
#include "puzzle/engine/WordPuzzleGamePluginsExtensions.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

using Corvella::WordPuzzle::IWordPuzzleInputController;
using Corvella::WordPuzzle::WordPuzzleMoveResult;

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::shared_ptr<const WordPuzzleGameDailyChaseTrigger>& WordPuzzleGameDailyChaseExtensions::Trigger() {
    static const auto trigger = std::make_shared<const WordPuzzleGameDailyChaseTrigger>();
    return trigger;
}

WordPuzzleMoveResult WordPuzzleGameDailyChaseExtensions::PlayDailyChase(IWordPuzzleInputController& controller,
                                                                        Cell* cell) {
    return PlayDailyChase(controller, cell, Trigger());
}

WordPuzzleMoveResult
WordPuzzleGameDailyChaseExtensions::PlayDailyChase(IWordPuzzleInputController& controller, Cell* cell,
                                                   std::shared_ptr<const WordPuzzleGameDailyChaseTrigger> trigger) {
    if (cell == nullptr) {
        throw ArgumentNullException("cell");
    }
    // Has to come before the std::move below, which leaves trigger empty.
    Corvella::WordPuzzle::Extensions::Boosters::WordPuzzleBoosterMove::RequireTrigger(trigger);
    return controller.RevealCells({cell}, std::move(trigger));
}

namespace {

// Tests the general item component and not the bee's own, so a cell taken by another kind of item
// is refused too.
bool IsFreeOfItems(const WordPuzzle::WordPuzzleCell& cell) {
    return cell.IsUnrevealed() && !cell.ContainsComponent<HasItemComponent>();
}

} // namespace

bool WordPuzzleGameDailyChaseExtensions::TryGetDailyChaseItemCell(Game& game, Cell*& cell) {
    for (auto& candidate : game.Grid()) {
        std::shared_ptr<DailyChaseItemComponent> bee;
        // The plugin removes the chasing bee before it puts down the next one, so the search can
        // stop at the first match.
        if (candidate.TryGetComponent(bee) && !bee->IsFree()) {
            cell = &candidate;
            return true;
        }
    }
    cell = nullptr;
    return false;
}

bool WordPuzzleGameDailyChaseExtensions::TryGetDailyChaseFreeItemCell(Game& game, std::vector<Cell*>& cells) {
    // Drops what the caller's vector held before. GetState ignores the return value and relies on
    // an empty vector when there are no free bees.
    cells.clear();
    for (auto& candidate : game.Grid()) {
        std::shared_ptr<DailyChaseItemComponent> bee;
        if (candidate.TryGetComponent(bee) && bee->IsFree()) {
            cells.push_back(&candidate);
        }
    }
    return !cells.empty();
}

bool WordPuzzleGameDailyChaseExtensions::TryGetDailyChaseWord(const Cell& cell, Word*& word) {
    for (Word* candidate : {cell.VerticalWord(), cell.HorizontalWord()}) {
        if (candidate != nullptr && candidate->ContainsComponent<UsedByDailyChaseWordComponent>()) {
            word = candidate;
            return true;
        }
    }
    word = nullptr;
    return false;
}

bool WordPuzzleGameDailyChaseExtensions::TryGetDailyChaseFirstWord(Game& game, Word*& word) {
    return game.Words().TryGetRandomWord(
        [](const Word& candidate) {
            const auto& cells = candidate.Cells();
            // The size test must precede the two index reads. With three letters, the plugin
            // reveals the first, puts the bee on the second and still leaves one closed letter
            // behind it.
            return !candidate.IsRevealed() && candidate.Length() >= 3 && cells.size() >= 2 &&
                   IsFreeOfItems(*cells[0]) && IsFreeOfItems(*cells[1]);
        },
        word);
}

// Accepts null, so a cell's words can be passed in without a check when the cell lies in just one.
bool WordPuzzleGameDailyChaseExtensions::CanUseWord(const Word* word) {
    return word != nullptr && !word->ContainsComponent<UsedByDailyChaseWordComponent>();
}

bool WordPuzzleGameDailyChaseExtensions::TryGetNextDailyChaseCell(Game& game, Cell*& cell, Word*& word) {
    const bool found = game.Grid().TryGetRandomCell(
        [](const Cell& candidate) {
            return IsFreeOfItems(candidate) &&
                   (CanUseWord(candidate.VerticalWord()) || CanUseWord(candidate.HorizontalWord()));
        },
        cell);
    if (!found) {
        word = nullptr;
        return false;
    }
    // The filter above guarantees at least one usable word, so when the vertical one is missing or
    // used, the horizontal one must be usable.
    word = CanUseWord(cell->VerticalWord()) ? cell->VerticalWord() : cell->HorizontalWord();
    return true;
}

bool WordPuzzleGameDailyChaseExtensions::TryGetCellForAdditionalBee(Game& game, Cell*& cell) {
    return PluginCellItems::TryGetRandomEmptyCell(game, cell);
}

bool WordPuzzleGameDailyChaseExtensions::IsCurrentDailyChaseCampaign(const Game& game) {
    // A game without the plugin gives a null pointer, which dynamic_cast passes through as null,
    // and the answer is false.
    const auto* plugin =
        dynamic_cast<const IDailyChaseLevelPlugin*>(game.Plugins().Find(WordPuzzleGameDailyChasePlugin::PluginId));
    return plugin != nullptr && plugin->IsCampaignActive();
}

} // namespace Corvella::Tillora
