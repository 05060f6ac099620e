/*
 * Plays the bomb as one move on the puzzle model and then lets the board catch up with it. Use
 * checks the right to fire, and OpenRandomWord plays the move, charges, staggers the letters and
 * schedules the end. When the move filled the board, End comes at 2 s and the level's completion
 * at 3 s, so the hint is over before the level is.
 */
#include "wordgame/hints/BombHint.h"

#include "wordgame/hints/HintController.h"
#include "wordgame/screen/WordBoardGrid.h"

#include "player/state/SkuDtoExtensions.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGameBombExtensions.h"
#include "wordgame/game/WordGame.h"

namespace Corvella::Lexiweave {

using Tillora::SkuId;
using WordPuzzle::WordPuzzleMoveResultStatus;
using WordPuzzle::Extensions::Boosters::WordPuzzleGameBombExtensions;

BombHint::BombHint(std::shared_ptr<IHintGameManager> gameManager, std::shared_ptr<Logging::ILoggerFactory> loggers)
    : AHint(HintData{SkuId::Bomb}, std::move(gameManager), std::move(loggers)) {
    SetLoggerName("BombHint");
}

void BombHint::Use(const HintOptions* options) {
    Logger().LogInformation("Use");
    if (!IsAbleToUse()) {
        return;
    }
    // Cleared before the move is played, so a repeated tap stops at the check above.
    SetIsAbleToUse(false);
    if ((IsAvailable(SkuId::Bomb) || (options && options->IsFree)) && InWordMode()) {
        OpenRandomWord();
    }
}

void BombHint::OpenRandomWord() {
    Tillora::WordGame* screen = LevelScreen();
    if (!screen || !screen->GetWordPuzzleGame()) {
        return;
    }
    const WordPuzzle::WordPuzzleMoveResult result =
        WordPuzzleGameBombExtensions::PlayBomb(*screen->GetWordPuzzleGame());
    Logger().LogTrace("Model result: {0}", result.ToString());
    // Checked before the charge, so a move that revealed nothing costs nothing; End still runs so
    // that listeners are not left waiting when the exception leaves.
    if (result.Status() != WordPuzzleMoveResultStatus::CellsRevealed) {
        End();
        FailUnexpectedStatus("PlayBomb", result);
    }
    PlaySound(Audio::AudioIndex::booster_dynamite);
    screen->ChargePlayerUnsafe(SkuId::Bomb);
    if (Tillora::WordBoardGrid* board = screen->GetWordBoardGrid()) {
        const auto& cells = result.CellsRevealed();
        // Each letter starts one step after the one before: at 0.07 s a step, the first shows at
        // once and the third after 0.14 s.
        for (std::size_t i = 0; i < cells.size(); ++i) {
            board->ShowLetterForHint(*cells[i], true, static_cast<float>(i) * HintController::TNTDelay, true, false,
                                     true);
        }
    }
    NotifyHintUsed(SkuId::Bomb, false);
    DelayOnLevel(EndDelay, [this](Tillora::WordGame&) { End(); });
    if (result.GameStatus() == WordPuzzle::WordPuzzleGameStatus::Completed) {
        CompleteLevelAfter(*screen, CompleteLevelDelay);
    }
}

void BombHint::End() {
    CharactersReact();
    NotifyHintEnded(SkuId::Bomb);
}

} // namespace Corvella::Lexiweave
