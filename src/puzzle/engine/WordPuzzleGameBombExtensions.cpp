/*
 * Plays the bomb as the ant's whole-word move under another trigger, so a change to how the ant
 * picks or reveals its word changes the bomb too.
 */
#include "puzzle/engine/WordPuzzleGameBombExtensions.h"

#include "puzzle/engine/WordPuzzleBoosterMove.h"
#include "puzzle/engine/WordPuzzleGameAntExtensions.h"

namespace Corvella::WordPuzzle::Extensions::Boosters {

const std::shared_ptr<const WordPuzzlePlayBombTrigger>& WordPuzzleGameBombExtensions::Trigger() {
    static const auto trigger = std::make_shared<const WordPuzzlePlayBombTrigger>();
    return trigger;
}

WordPuzzleMoveResult WordPuzzleGameBombExtensions::PlayBomb(IWordPuzzleInputController& controller) {
    return PlayBomb(controller, Trigger());
}

WordPuzzleMoveResult WordPuzzleGameBombExtensions::PlayBomb(IWordPuzzleInputController& controller,
                                                            std::shared_ptr<const WordPuzzlePlayBombTrigger> trigger) {
    // Tested before the shared play, which does not check the trigger itself, so a missing one
    // fails even without an active player.
    WordPuzzleBoosterMove::RequireTrigger(trigger);
    return WordPuzzleGameAntExtensions::PlayWholeWord(controller, std::move(trigger));
}

} // namespace Corvella::WordPuzzle::Extensions::Boosters
