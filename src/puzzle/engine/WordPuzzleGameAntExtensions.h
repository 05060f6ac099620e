#pragma once

#include "puzzle/engine/IWordPuzzleInputController.h"
#include "puzzle/engine/WordPuzzleInputTrigger.h"
#include "puzzle/engine/WordPuzzleMoveResult.h"

#include <memory>
#include <vector>

namespace Corvella::WordPuzzle {
class WordPuzzleGameWord;
}

namespace Corvella::WordPuzzle::Extensions::Boosters {

// The ant: opens every cell of one board word.
struct WordPuzzleGameAntExtensions {
    // The shared trigger of the form without one.
    static const std::shared_ptr<const WordPuzzlePlayAntTrigger>& Trigger();

    // A word with no letter shown yet when there is one, else any word not found yet, picked with one draw;
    // its cells are revealed through the controller. None without a word to open (nothing recorded).
    static WordPuzzleMoveResult PlayAnt(IWordPuzzleInputController& controller);
    // A missing trigger fails with an ArgumentNullException ("trigger").
    static WordPuzzleMoveResult PlayAnt(IWordPuzzleInputController& controller,
                                        std::shared_ptr<const WordPuzzlePlayAntTrigger> trigger);

    // The word the ant and the bomb open, or nullptr: one draw among the words whose cells are all hidden,
    // else among the words not found yet.
    static WordPuzzleGameWord* ChooseWord(IWordPuzzleInputController& controller);
    // Reveals the chosen word's cells with the trigger (the frame shared by the ant and the bomb).
    static WordPuzzleMoveResult PlayWholeWord(IWordPuzzleInputController& controller, TriggerPtr trigger);
};

} // namespace Corvella::WordPuzzle::Extensions::Boosters
