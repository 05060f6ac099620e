#include "puzzle/engine/WordPuzzleMoveResult.h"

#include "puzzle/engine/WordPuzzleCell.h"
#include "puzzle/engine/WordPuzzleGameWord.h"
#include "puzzle/engine/WordPuzzlePlayer.h"

namespace Corvella::WordPuzzle {

WordPuzzleMoveResult::WordPuzzleMoveResult(WordPuzzleMoveResultStatus status, WordPuzzleGameStatus gameStatus,
                                           std::int32_t streak, std::int32_t score, WordPuzzleGameWord* word,
                                           WordPuzzleGameExtraWord* extraWord)
    : status_(status), gameStatus_(gameStatus), word_(word), extraWord_(extraWord), streak_(streak), score_(score) {}

WordPuzzleMoveResult::WordPuzzleMoveResult(WordPuzzleMoveResultStatus status, WordPuzzleGameStatus gameStatus,
                                           const WordPuzzlePlayer* player)
    : status_(status), gameStatus_(gameStatus), streak_(player != nullptr ? player->Streak() : 0) {}

WordPuzzleMoveResult::WordPuzzleMoveResult(WordPuzzleMoveResultStatus status, WordPuzzleGameStatus gameStatus,
                                           std::vector<WordPuzzleCell*> cellsRevealed,
                                           std::vector<WordPuzzleGameWord*> wordsRevealed, std::int32_t streak,
                                           std::int32_t score, WordPuzzleGameWord* word,
                                           WordPuzzleGameExtraWord* extraWord)
    : status_(status), gameStatus_(gameStatus), cellsRevealed_(std::move(cellsRevealed)),
      wordsRevealed_(std::move(wordsRevealed)), word_(word), extraWord_(extraWord), streak_(streak), score_(score) {}

std::string WordPuzzleMoveResult::ToString() const {
    std::string text = "{Status: " + WordPuzzle::ToString(status_);
    if (gameStatus_ > WordPuzzleGameStatus::None) {
        text += ", " + WordPuzzle::ToString(gameStatus_);
    }
    text += ", Words: [";
    for (std::size_t i = 0; i < wordsRevealed_.size(); ++i) {
        text += (i > 0 ? ", " : "") + wordsRevealed_[i]->WordStr();
    }
    text += "], Cells: [";
    for (std::size_t i = 0; i < cellsRevealed_.size(); ++i) {
        text += (i > 0 ? ", " : "") + cellsRevealed_[i]->ToString();
    }
    text += "], Streak: " + std::to_string(streak_) + ", Score: " + std::to_string(score_) + "}";
    return text;
}

} // namespace Corvella::WordPuzzle
