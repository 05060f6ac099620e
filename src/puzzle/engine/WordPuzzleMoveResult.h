#pragma once

#include "puzzle/engine/InlineList.h"
#include "puzzle/engine/WordPuzzleGameStatus.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::WordPuzzle {

class WordPuzzleCell;
class WordPuzzleGameWord;
class WordPuzzleGameExtraWord;
class WordPuzzlePlayer;

// The answer of one move. Immutable. The cells and words it points at belong to the game that made it.
// Its lists keep a word's worth of cells and words inline, so that a result is made and copied without the
// heap; a result the game hands out for a recorded move whose lists outgrew that reads them from the move's
// own copy (which it keeps alive), so the lists are made once per move.
class WordPuzzleMoveResult {
public:
    // The cells of the longest words and the words they complete.
    using CellList = InlineList<WordPuzzleCell*, 16>;
    using WordList = InlineList<WordPuzzleGameWord*, 4>;

    WordPuzzleMoveResult(WordPuzzleMoveResultStatus status, WordPuzzleGameStatus gameStatus, std::int32_t streak,
                         std::int32_t score, WordPuzzleGameWord* word, WordPuzzleGameExtraWord* extraWord);
    // The player's streak (0 without a player), score 0, no cells and no words.
    WordPuzzleMoveResult(WordPuzzleMoveResultStatus status, WordPuzzleGameStatus gameStatus,
                         const WordPuzzlePlayer* player);
    WordPuzzleMoveResult(WordPuzzleMoveResultStatus status, WordPuzzleGameStatus gameStatus, CellList&& cellsRevealed,
                         WordList&& wordsRevealed, std::int32_t streak, std::int32_t score, WordPuzzleGameWord* word,
                         WordPuzzleGameExtraWord* extraWord);

    WordPuzzleMoveResultStatus Status() const { return status_; }
    WordPuzzleGameStatus GameStatus() const { return gameStatus_; }
    // In the order they were revealed.
    const CellList& CellsRevealed() const { return Lists().cellsRevealed_; }
    // The board words the revealed cells completed, in completion order.
    const WordList& WordsRevealed() const { return Lists().wordsRevealed_; }
    WordPuzzleGameWord* Word() const { return word_; }
    WordPuzzleGameExtraWord* ExtraWord() const { return extraWord_; }
    std::int32_t Streak() const { return streak_; }
    std::int32_t Score() const { return score_; }
    bool IsGridChanged() const { return !Lists().cellsRevealed_.empty(); }
    // Whether a copy of the result allocates (a list outgrew its inline room).
    bool ListsOnHeap() const { return Lists().cellsRevealed_.OnHeap() || Lists().wordsRevealed_.OnHeap(); }

    // "{Status: CellsRevealed, Completed, Words: [cat], Cells: [c, a, t], Streak: 1, Score: 0}".
    std::string ToString() const;

    // The same answer over `recorded`'s lists, which it keeps alive (a result that is itself such a view hands
    // on its own recorded copy).
    static WordPuzzleMoveResult SharingListsOf(std::shared_ptr<const WordPuzzleMoveResult> recorded);

private:
    const WordPuzzleMoveResult& Lists() const { return recorded_ ? *recorded_ : *this; }

    WordPuzzleMoveResultStatus status_;
    WordPuzzleGameStatus gameStatus_;
    CellList cellsRevealed_;
    WordList wordsRevealed_;
    WordPuzzleGameWord* word_ = nullptr;
    WordPuzzleGameExtraWord* extraWord_ = nullptr;
    std::int32_t streak_ = 0;
    std::int32_t score_ = 0;
    // Set on a view: the recorded result whose lists this one reads (its own stay empty).
    std::shared_ptr<const WordPuzzleMoveResult> recorded_;
};

} // namespace Corvella::WordPuzzle
