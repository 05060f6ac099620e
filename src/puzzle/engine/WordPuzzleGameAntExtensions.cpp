/*
 * Plays the ant by checking the trigger, then the active player, then drawing a word and revealing
 * its cells through the controller, an order in which a refused play draws no word from the game's
 * random source.
 */
#include "puzzle/engine/WordPuzzleGameAntExtensions.h"

#include "puzzle/engine/WordPuzzleBoosterMove.h"
#include "puzzle/engine/WordPuzzleGameWordExtensions.h"

namespace Corvella::WordPuzzle::Extensions::Boosters {

const std::shared_ptr<const WordPuzzlePlayAntTrigger>& WordPuzzleGameAntExtensions::Trigger() {
    // Made on first use, then shared by the plays that bring no trigger of their own.
    static const auto trigger = std::make_shared<const WordPuzzlePlayAntTrigger>();
    return trigger;
}

WordPuzzleMoveResult WordPuzzleGameAntExtensions::PlayAnt(IWordPuzzleInputController& controller) {
    return PlayAnt(controller, Trigger());
}

WordPuzzleMoveResult WordPuzzleGameAntExtensions::PlayAnt(IWordPuzzleInputController& controller,
                                                          std::shared_ptr<const WordPuzzlePlayAntTrigger> trigger) {
    WordPuzzleBoosterMove::RequireTrigger(trigger);
    return PlayWholeWord(controller, std::move(trigger));
}

WordPuzzleGameWord* WordPuzzleGameAntExtensions::ChooseWord(IWordPuzzleInputController& controller) {
    const auto& words = controller.Game().Words();
    WordPuzzleGameWord* word = nullptr;
    if (words.TryGetRandomWord(
            [](const WordPuzzleGameWord& w) { return WordPuzzleGameWordExtensions::ContainsOnlyUnrevealedCells(w); },
            word)) {
        return word;
    }
    // Reached when no word is still wholly hidden; null here means that no unfound word is left.
    return words.GetRandomUnrevealedWord();
}

WordPuzzleMoveResult WordPuzzleGameAntExtensions::PlayWholeWord(IWordPuzzleInputController& controller,
                                                                TriggerPtr trigger) {
    if (auto refused = WordPuzzleBoosterMove::RefuseWithoutActivePlayer(controller)) {
        return *refused;
    }
    WordPuzzleGameWord* word = ChooseWord(controller);
    if (word == nullptr) {
        return WordPuzzleBoosterMove::Answer(controller, WordPuzzleMoveResultStatus::None);
    }
    // The word's whole cell list is passed on, so in the fallback case it can include cells that
    // are already open.
    return controller.RevealCells(word->Cells(), std::move(trigger));
}

} // namespace Corvella::WordPuzzle::Extensions::Boosters
