#pragma once

#include "puzzle/engine/IWordPuzzleInputController.h"
#include "puzzle/engine/WordPuzzleInputTrigger.h"
#include "puzzle/engine/WordPuzzleMoveResult.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Corvella::WordPuzzle {
class WordPuzzleCell;
}

namespace Corvella::WordPuzzle::Extensions::Boosters {

// The magic wand: opens every hidden letter under each occurrence of a piece of text in the board words.
struct WordPuzzleGameMagicWandExtensions {
    // The trigger the plain magic-wand move is recorded with (callers pass their own variant).
    static const std::shared_ptr<const WordPuzzlePlayMagicWandTrigger>& Trigger();

    // The hidden letter cells under every occurrence of the text in every board word (map order), case
    // ignored letter by letter, overlapping occurrences included; each cell once, in order of first finding.
    // An empty text fails with an ArgumentException ("substring"); a text no board word holds fails with the
    // ArgumentException "The passed substring is not exist in level.". The result may be empty.
    static std::vector<WordPuzzleCell*> GetUnrevealedCellsWithSubstring(IWordPuzzleInputController& controller,
                                                                        std::string_view substring);

    // A text no board word holds (or an empty one) answers InvalidInput, a text whose letters are all shown
    // None (neither is recorded); otherwise the cells are revealed through the controller. A missing trigger
    // fails with an ArgumentNullException ("trigger").
    static WordPuzzleMoveResult PlayMagicWand(IWordPuzzleInputController& controller, std::string_view substring,
                                              std::shared_ptr<const WordPuzzlePlayMagicWandTrigger> trigger);
};

} // namespace Corvella::WordPuzzle::Extensions::Boosters
