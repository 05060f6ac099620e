/*
 * Builds a move's answer in one of two forms: a result that owns its cell and word lists, or a
 * view that copies the plain fields and reads the lists through a shared pointer to a recorded
 * result. The text form goes through the same list accessors as callers do, so a view prints the
 * same as the result it was made from.
 */
#include "puzzle/engine/WordPuzzleMoveResult.h"

#include "puzzle/engine/WordPuzzleCell.h"
#include "puzzle/engine/WordPuzzleGameWord.h"
#include "puzzle/engine/WordPuzzlePlayer.h"

#include "framework/core/Exceptions.h"

namespace Corvella::WordPuzzle {

WordPuzzleMoveResult::WordPuzzleMoveResult(WordPuzzleMoveResultStatus status, WordPuzzleGameStatus gameStatus,
                                           std::int32_t streak, std::int32_t score, WordPuzzleGameWord* word,
                                           WordPuzzleGameExtraWord* extraWord)
    : status_(status), gameStatus_(gameStatus), word_(word), extraWord_(extraWord), streak_(streak), score_(score) {}

// The word and extra-word pointers stay null here, from their initializers in the class.
WordPuzzleMoveResult::WordPuzzleMoveResult(WordPuzzleMoveResultStatus status, WordPuzzleGameStatus gameStatus,
                                           const WordPuzzlePlayer* player)
    : status_(status), gameStatus_(gameStatus), streak_(player != nullptr ? player->Streak() : 0) {}

WordPuzzleMoveResult::WordPuzzleMoveResult(WordPuzzleMoveResultStatus status, WordPuzzleGameStatus gameStatus,
                                           CellList&& cellsRevealed, WordList&& wordsRevealed, std::int32_t streak,
                                           std::int32_t score, WordPuzzleGameWord* word,
                                           WordPuzzleGameExtraWord* extraWord)
    : status_(status), gameStatus_(gameStatus), cellsRevealed_(std::move(cellsRevealed)),
      wordsRevealed_(std::move(wordsRevealed)), word_(word), extraWord_(extraWord), streak_(streak), score_(score) {}

WordPuzzleMoveResult WordPuzzleMoveResult::SharingListsOf(std::shared_ptr<const WordPuzzleMoveResult> recorded) {
    if (!recorded) {
        throw ArgumentNullException("recorded");
    }
    // Lists() follows recorded_ one step only, and a view's own lists are empty, so a view of a
    // view would show nothing. Taking the inner pointer keeps the chain one link deep.
    if (recorded->recorded_) {
        recorded = recorded->recorded_;
    }
    // This constructor leaves both lists empty. It has to read the fields before the next
    // statement moves the pointer away.
    WordPuzzleMoveResult view(recorded->status_, recorded->gameStatus_, recorded->streak_, recorded->score_,
                              recorded->word_, recorded->extraWord_);
    view.recorded_ = std::move(recorded);
    return view;
}

std::string WordPuzzleMoveResult::ToString() const {
    std::string text = "{Status: " + WordPuzzle::ToString(status_);
    if (gameStatus_ > WordPuzzleGameStatus::None) {
        text += ", " + WordPuzzle::ToString(gameStatus_);
    }
    text += ", Words: [";
    const auto& words = WordsRevealed();
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The separator goes before every item but the first, so one word gives [cat] and none
        // gives [].
        text += (i > 0 ? ", " : "") + words[i]->WordStr();
    }
    text += "], Cells: [";
    const auto& cells = CellsRevealed();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        text += (i > 0 ? ", " : "") + cells[i]->ToString();
    }
    text += "], Streak: " + std::to_string(streak_) + ", Score: " + std::to_string(score_) + "}";
    return text;
}

} // namespace Corvella::WordPuzzle
