/*
 * Reveals one board cell the player picks, in two steps joined by the hint controller. Use only
 * toggles the controller's hammer selection mode; the cell tap that comes back through the
 * controller's event plays the move on the puzzle model. A successful move is charged, shown on
 * the board and announced, and End follows after a delay. A move with another status ends at once
 * and uncharged.
 */
#include "wordgame/hints/HammerHint.h"

#include "wordgame/hints/HintController.h"
#include "wordgame/screen/WordBoardGrid.h"

#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGameHammerExtensions.h"
#include "wordgame/game/WordGame.h"

namespace Corvella::Lexiweave {

using Tillora::SkuId;
using WordPuzzle::WordPuzzleMoveResultStatus;
using WordPuzzle::Extensions::Boosters::WordPuzzleGameHammerExtensions;

HammerHint::HammerHint(std::shared_ptr<IHintGameManager> gameManager, std::shared_ptr<Logging::ILoggerFactory> loggers)
    : AHint(HintData{SkuId::Hammer}, std::move(gameManager), std::move(loggers)) {
    SetLoggerName("HammerHint");
}

void HammerHint::Init() {
    // Cleared first, so that without a controller no subscription to an earlier one stays held.
    cellTaps_ = EventSubscription();
    if (HintController* controller = GetHintController()) {
        cellTaps_ = controller->WordGridCellLicked().Subscribe(
            [this](std::int32_t row, std::int32_t column) { OnWordBoardCellClicked(row, column); });
    }
}

void HammerHint::DeInit() {
    _endTween.Kill();
    _completeLevelTween.Kill();
    AHint::DeInit();
}

void HammerHint::Use(const HintOptions* options) {
    if (!IsAbleToUse()) {
        return;
    }
    SetIsAbleToUse(false);
    if (LevelScreen()) {
        if (HintController* controller = GetHintController()) {
            // This is a toggle: with the hammer mode already on, it cancels the mode instead of
            // opening it.
            controller->TogglePlayerSelectingHint(options);
        }
    }
}

void HammerHint::OnWordBoardCellClicked(std::int32_t row, std::int32_t column) {
    HintController* controller = GetHintController();
    Tillora::WordGame* screen = LevelScreen();
    // The controller raises taps in every mode, so those not meant for the hammer are dropped
    // here.
    if (!controller || !controller->PlayerSelectingHammerHint() || !screen || !screen->GetWordPuzzleGame()) {
        return;
    }
    WordPuzzle::WordPuzzleGame& game = *screen->GetWordPuzzleGame();
    WordPuzzle::WordPuzzleCell* cell = nullptr;
    // The grid takes the column first: a tap on row 2, column 5 looks up x = 5, y = 2. A revealed
    // or empty cell leaves the mode on, so the player can pick again.
    if (!game.Grid().TryGetCellAt(column, row, cell) || !cell || cell->IsRevealed() || cell->IsEmpty()) {
        Logger().LogTrace("Cell (x = {0}, y = {1}) is already revealed.", column, row);
        return;
    }
    Logger().LogInformation("Use on x = {0}, y = {1}", column, row);
    const WordPuzzle::WordPuzzleMoveResult result = WordPuzzleGameHammerExtensions::PlayHammer(game, cell);
    Logger().LogTrace("Model result: {0}", result.ToString());
    if (result.Status() != WordPuzzleMoveResultStatus::CellsRevealed) {
        controller->EndPlayerSelectingHint(true);
        End();
        FailUnexpectedStatus("PlayHammer", result);
    }
    // Charged only after the model has accepted the move.
    screen->ChargePlayerUnsafe(SkuId::Hammer);
    controller->EndPlayerSelectedHint();
    PlaySound(Audio::AudioIndex::booster_hammer);
    if (Tillora::WordBoardGrid* board = screen->GetWordBoardGrid()) {
        for (WordPuzzle::WordPuzzleCell* revealed : result.CellsRevealed()) {
            board->ShowLetterForHint(*revealed, false, 0.0f, true, false, true);
        }
    }
    NotifyHintUsed(SkuId::Hammer, false);
    // Both delays start at this tap: completion is due after 1.125 s, End after 1.5 s.
    if (result.GameStatus() == WordPuzzle::WordPuzzleGameStatus::Completed) {
        _completeLevelTween = CompleteLevelAfter(*screen, CompleteLevelDelay);
    }
    _endTween = DelayOnLevel(EndDelay, [this](Tillora::WordGame&) { End(); });
}

void HammerHint::End() {
    CharactersReact();
    NotifyHintEnded(SkuId::Hammer);
}

} // namespace Corvella::Lexiweave
