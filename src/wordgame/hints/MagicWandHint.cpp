/*
 * Runs one use of the wand, from waiting for a letter to revealing cells. Use puts the hint
 * controller in letter-selection mode and subscribes to the wheel's letters; a tap drops those
 * subscriptions and sends the letter's text to PlayMagicWand. That plays the move on the puzzle
 * model first, then charges, notifies and marks the cells, and leaves the reveal to a callback run
 * when the flight lands. The callback shows the cells and schedules End. The subscription list and
 * the waiting flag change together, so the hint either listens to the wheel or does not.
 */
#include "wordgame/hints/MagicWandHint.h"

#include "wordgame/hints/HintController.h"
#include "wordgame/screen/WordBoardGrid.h"

#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGameMagicWandExtensions.h"
#include "puzzle/engine/WordPuzzleTilloraTriggers.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/screen/LetterUI.h"
#include "wordgame/screen/WordBoardCell.h"

namespace Corvella::Lexiweave {

using Tillora::SkuId;
using WordPuzzle::WordPuzzleMoveResultStatus;
using WordPuzzle::Extensions::Boosters::WordPuzzleGameMagicWandExtensions;

MagicWandHint::MagicWandHint(std::shared_ptr<IHintGameManager> gameManager, bool isPreGameBooster,
                             std::shared_ptr<Logging::ILoggerFactory> loggers)
    : MagicWandHint(HintData{SkuId::MagicWand}, std::move(gameManager), isPreGameBooster, std::move(loggers)) {}

// The SKU in data decides what is checked for stock and charged, while the flag decides the
// trigger type and whether the unlimited timer counts. A variant has to pass a matching pair.
MagicWandHint::MagicWandHint(HintData data, std::shared_ptr<IHintGameManager> gameManager, bool isPreGameBooster,
                             std::shared_ptr<Logging::ILoggerFactory> loggers)
    : AHint(data, std::move(gameManager), std::move(loggers)), IsPreGameBooster(isPreGameBooster) {
    SetLoggerName("MagicWandHint");
}

void MagicWandHint::Init() {
    // Drops handlers left from an earlier set-up. A view must therefore subscribe after Init, or
    // PlayMagicWand finds no handler and reveals without a flight.
    animStartEvent_.Clear();
}

void MagicWandHint::DeInit() {
    // The delayed calls and letter subscriptions capture this, so they are stopped before the base
    // class is torn down.
    KillAndClear();
    AHint::DeInit();
}

void MagicWandHint::Use(const HintOptions* options) {
    if (!IsAbleToUse()) {
        return;
    }
    // Lowered before the wait begins, so that a second Use during letter selection stops at the
    // check above.
    SetIsAbleToUse(false);
    if (!LevelScreen()) {
        return;
    }
    SubscribeOnLetterWheel();
    if (HintController* controller = GetHintController()) {
        controller->TogglePlayerSelectingMagicWandHint(options);
    }
}

void MagicWandHint::SubscribeOnLetterWheel() {
    Tillora::WordGame* screen = LevelScreen();
    Tillora::Presentation::LetterWheel* wheel = screen ? screen->GetLetterWheel() : nullptr;
    // The flag keeps a letter from being subscribed twice; otherwise one tap would play the wand
    // two times.
    if (_waitForLetterSelecting || !wheel) {
        return;
    }
    _waitForLetterSelecting = true;
    for (const auto& letter : wheel->LetterUIs()) {
        if (Tillora::Presentation::LetterUI* ui = letter.Get()) {
            letterTaps_.push_back(ui->LetterClicked().Subscribe(
                [this](Tillora::Presentation::LetterUI* tapped) { LetterSelected(tapped); }));
        }
    }
}

void MagicWandHint::UnsubscribeFromLetterWheel() {
    letterTaps_.clear();
    _waitForLetterSelecting = false;
}

void MagicWandHint::LetterSelected(Tillora::Presentation::LetterUI* letter) {
    // Unsubscribing comes first so that one tap gives one move. It must also precede
    // PlayMagicWand, which may subscribe again when the letter reveals nothing; done afterwards,
    // it would undo that new wait.
    UnsubscribeFromLetterWheel();
    if (letter) {
        PlayMagicWand(letter->Text());
    }
}

std::int32_t MagicWandHint::GetBoosterAvailability() const {
    // The timer is asked before the stock, so a pre-game wand under a running timer yields 1 and
    // is not charged even when some are owned. The in-game wand skips this test and can yield just
    // 2 or 0.
    if (IsPreGameBooster && IsTimerRunning(SkuId::PreGameMagicWandUnlimited)) {
        return 1;
    }
    return IsAvailable(Data().hintType) ? 2 : 0;
}

void MagicWandHint::PlayMagicWand(const std::string& letter) {
    Logger().LogInformation("{0} on {1}", "PlayMagicWand", letter);
    if (!InWordMode()) {
        Logger().LogWarning("Expected game mode is {0} but received {1}. Do nothing.", "Word",
                            GameManager() ? static_cast<std::int32_t>(GameManager()->CurrentGameMode()) : -1);
        return;
    }
    Tillora::WordGame* screen = LevelScreen();
    HintController* controller = GetHintController();
    if (!screen || !screen->GetWordPuzzleGame()) {
        return;
    }
    // Read once before the move and kept, so the later charge follows the state at the tap even if
    // the timer runs out in between.
    const std::int32_t availability = GetBoosterAvailability();
    if (availability == 0) {
        Logger().LogInformation("The booster is unavailable. Exiting.");
        // Use had opened the selection mode; it is closed here because no reveal will follow that
        // could end it.
        if (controller) {
            controller->EndPlayerSelectingHint(true);
            controller->EndPlayerSelectingMagicWandHint(true);
        }
        return;
    }
    std::shared_ptr<const WordPuzzle::WordPuzzlePlayMagicWandTrigger> trigger;
    if (IsPreGameBooster) {
        trigger = std::make_shared<Tillora::WordPuzzlePreGameMagicWandTrigger>();
    } else {
        trigger = std::make_shared<Tillora::WordPuzzleInGameMagicWandTrigger>();
    }
    const WordPuzzle::WordPuzzleMoveResult result =
        WordPuzzleGameMagicWandExtensions::PlayMagicWand(*screen->GetWordPuzzleGame(), letter, trigger);
    Logger().LogTrace("Model result: {0}", result.ToString());
    // No charge has been made at this point, so an in-game player loses nothing and may tap
    // another letter. A pre-game wand with the same status goes on to the failure branch below.
    if (result.Status() == WordPuzzleMoveResultStatus::None && !IsPreGameBooster) {
        Logger().LogInformation("Nothing was revealed. Waiting for next letter.");
        SubscribeOnLetterWheel();
        return;
    }
    if (result.Status() != WordPuzzleMoveResultStatus::CellsRevealed) {
        if (controller) {
            controller->EndPlayerSelectingHint(true);
            controller->EndPlayerSelectingMagicWandHint(true);
        }
        FailUnexpectedStatus("PlayMagicWand", result);
    }
    // Charged after the model has confirmed revealed cells, so a move without effect costs
    // nothing. Availability 1 passes by without a charge.
    if (availability == 2) {
        screen->ChargePlayerUnsafe(Data().hintType);
    }
    NotifyHintUsed(Data().hintType, false);
    PlaySound(Audio::AudioIndex::daily_bonus_remaining);
    // Copied out of the result because the callback runs after this method has returned. The order
    // of this list also sets the order in which the cells appear.
    std::vector<WordPuzzle::WordPuzzleCell*> revealed = result.CellsRevealed().ToVector();
    std::vector<Tillora::WordBoardCell*> cells = MarkLetterTargets(*screen, revealed);
    const bool completed = result.GameStatus() == WordPuzzle::WordPuzzleGameStatus::Completed;
    // The cells are the game's of this level: the landing shows them only while that level plays (a level started
    // during the flight gets nothing of it; the booster still ends).
    auto landed = OnLevel(
        [this, revealed, completed](Tillora::WordGame& current) {
            if (Tillora::WordBoardGrid* grid = current.GetWordBoardGrid()) {
                for (std::size_t i = 0; i < revealed.size(); ++i) {
                    // Cells appear one after another: with CellDelay 0.05 the first has no delay
                    // and the third (i = 2) waits 0.1 s.
                    grid->ShowLetterForHint(*revealed[i], false, static_cast<float>(i) * CellDelay, false, true, true);
                }
            }
            // Both delays count from the landing: End runs after 1 s and the level completes after
            // 1.5 s. End must not kill the completion tween, or a full board would stay open.
            if (completed) {
                _completeDelayCoroutine = CompleteLevelAfter(current, CompleteLevelDelay);
            }
            _endDelayCoroutine = DelayOnLevel(EndDelay, [this](Tillora::WordGame&) { End(); });
        },
        [this] { End(); });
    // A subscribed view takes over the timing and has to call landed itself; until it does, the
    // cells stay unrevealed and the hint does not end.
    if (animStartEvent_.HandlerCount() > 0) {
        animStartEvent_.Raise(landed, cells);
    } else {
        DelayOnLevel(0.0f, [landed](Tillora::WordGame&) { landed(); });
    }
}

void MagicWandHint::KillAndClear() {
    _endDelayCoroutine.Kill();
    _completeDelayCoroutine.Kill();
    UnsubscribeFromLetterWheel();
}

// Leaves the tweens alone, unlike KillAndClear, because a level completion may still be pending.
void MagicWandHint::End() {
    UnsubscribeFromLetterWheel();
    NotifyHintEnded(Data().hintType);
}

} // namespace Corvella::Lexiweave
