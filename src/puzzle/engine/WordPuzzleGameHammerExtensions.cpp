/*
 * Reveals one cell picked by the caller. The short overload supplies the shared trigger and
 * forwards to the full one, which checks its arguments, then the active player, then the state of
 * the cell, before handing the cell to the controller.
 */
#include "puzzle/engine/WordPuzzleGameHammerExtensions.h"

#include "puzzle/engine/WordPuzzleBoosterMove.h"

namespace Corvella::WordPuzzle::Extensions::Boosters {

const std::shared_ptr<const WordPuzzlePlayHammerTrigger>& WordPuzzleGameHammerExtensions::Trigger() {
    static const auto trigger = std::make_shared<const WordPuzzlePlayHammerTrigger>();
    return trigger;
}

WordPuzzleMoveResult WordPuzzleGameHammerExtensions::PlayHammer(IWordPuzzleInputController& controller,
                                                                WordPuzzleCell* cell) {
    return PlayHammer(controller, cell, Trigger());
}

WordPuzzleMoveResult
WordPuzzleGameHammerExtensions::PlayHammer(IWordPuzzleInputController& controller, WordPuzzleCell* cell,
                                           std::shared_ptr<const WordPuzzlePlayHammerTrigger> trigger) {
    // Tested before the trigger, so a call lacking both reports "cell". Both argument checks
    // precede the player check and therefore throw even when the move would be refused.
    if (cell == nullptr) {
        throw ArgumentNullException("cell");
    }
    WordPuzzleBoosterMove::RequireTrigger(trigger);
    if (auto refused = WordPuzzleBoosterMove::RefuseWithoutActivePlayer(controller)) {
        return *refused;
    }
    if (cell->IsRevealed()) {
        return WordPuzzleBoosterMove::Answer(controller, WordPuzzleMoveResultStatus::InvalidInput);
    }
    return controller.RevealCells({cell}, std::move(trigger));
}

} // namespace Corvella::WordPuzzle::Extensions::Boosters
