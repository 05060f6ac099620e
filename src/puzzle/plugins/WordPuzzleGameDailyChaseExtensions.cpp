#include "puzzle/plugins/WordPuzzleGameDailyChaseExtensions.h"

#include "puzzle/engine/WordPuzzleBoosterMove.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

using Corvella::WordPuzzle::IWordPuzzleInputController;
using Corvella::WordPuzzle::WordPuzzleCell;
using Corvella::WordPuzzle::WordPuzzleMoveResult;

const std::shared_ptr<const WordPuzzleGameDailyChaseTrigger>& WordPuzzleGameDailyChaseExtensions::Trigger() {
    static const auto trigger = std::make_shared<const WordPuzzleGameDailyChaseTrigger>();
    return trigger;
}

WordPuzzleMoveResult WordPuzzleGameDailyChaseExtensions::PlayDailyChase(IWordPuzzleInputController& controller,
                                                                        WordPuzzleCell* cell) {
    return PlayDailyChase(controller, cell, Trigger());
}

WordPuzzleMoveResult
WordPuzzleGameDailyChaseExtensions::PlayDailyChase(IWordPuzzleInputController& controller, WordPuzzleCell* cell,
                                                   std::shared_ptr<const WordPuzzleGameDailyChaseTrigger> trigger) {
    if (cell == nullptr) {
        throw ArgumentNullException("cell");
    }
    Corvella::WordPuzzle::Extensions::Boosters::WordPuzzleBoosterMove::RequireTrigger(trigger);
    return controller.RevealCells({cell}, std::move(trigger));
}

} // namespace Corvella::Tillora
