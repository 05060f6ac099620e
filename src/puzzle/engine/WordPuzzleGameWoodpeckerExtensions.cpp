/*
 * Reveals a single hidden cell chosen by the grid's random source. After the trigger and player
 * checks, the grid makes the draw and the controller performs the reveal.
 */
#include "puzzle/engine/WordPuzzleGameWoodpeckerExtensions.h"

#include "puzzle/engine/WordPuzzleBoosterMove.h"

namespace Corvella::WordPuzzle::Extensions::Boosters {

const std::shared_ptr<const WordPuzzlePlayWoodpeckerTrigger>& WordPuzzleGameWoodpeckerExtensions::Trigger() {
    static const auto trigger = std::make_shared<const WordPuzzlePlayWoodpeckerTrigger>();
    return trigger;
}

WordPuzzleMoveResult
WordPuzzleGameWoodpeckerExtensions::PlayWoodpecker(IWordPuzzleInputController& controller,
                                                   std::shared_ptr<const WordPuzzlePlayWoodpeckerTrigger> trigger) {
    WordPuzzleBoosterMove::RequireTrigger(trigger);
    if (auto refused = WordPuzzleBoosterMove::RefuseWithoutActivePlayer(controller)) {
        return *refused;
    }
    WordPuzzleCell* cell = nullptr;
    // The grid reports false when no hidden cell is left and sets the pointer to null, so
    // returning here keeps a null cell from reaching RevealCells.
    if (!controller.Game().Grid().TryGetRandomUnrevealedCell(cell)) {
        return WordPuzzleBoosterMove::Answer(controller, WordPuzzleMoveResultStatus::None);
    }
    return controller.RevealCells({cell}, std::move(trigger));
}

} // namespace Corvella::WordPuzzle::Extensions::Boosters
