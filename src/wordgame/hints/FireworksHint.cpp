/*
 * Fires the fireworks booster either from inside a level or as a pre-game booster, by the
 * IsPreGameBooster flag. Use plays the move and charges at once, but the letters wait in a
 * callback: subscribers of animStartEvent_ receive it to run when their animation lands, and
 * without subscribers a zero delay runs it. That callback shows the letters, starts the level's
 * completion if the board is full, and ends the hint.
 */
#include "wordgame/hints/FireworksHint.h"

#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGameFireworksExtensions.h"
#include "puzzle/engine/WordPuzzleTilloraTriggers.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/screen/WordBoardGrid.h"

namespace Corvella::Lexiweave {

using Tillora::SkuId;
using WordPuzzle::WordPuzzleMoveResultStatus;
using WordPuzzle::Extensions::Boosters::WordPuzzleGameFireworksExtensions;

FireworksHint::FireworksHint(std::shared_ptr<IHintGameManager> gameManager, bool isPreGameBooster,
                             std::shared_ptr<Logging::ILoggerFactory> loggers)
    : FireworksHint(HintData{SkuId::Fireworks}, std::move(gameManager), isPreGameBooster, std::move(loggers)) {}

// Takes the SKU from data, so stock, charge and notifications follow it, while the flag alone
// picks the trigger and the rules for use.
FireworksHint::FireworksHint(HintData data, std::shared_ptr<IHintGameManager> gameManager, bool isPreGameBooster,
                             std::shared_ptr<Logging::ILoggerFactory> loggers)
    : AHint(data, std::move(gameManager), std::move(loggers)), IsPreGameBooster(isPreGameBooster) {
    SetLoggerName("FireworksHint");
}

void FireworksHint::Init() {
    // Drops all subscribers, so an animation has to subscribe after Init to receive the landing
    // callback.
    animStartEvent_.Clear();
}

void FireworksHint::Use(const HintOptions* options) {
    Logger().LogInformation("Use");
    // The able-to-use flag guards only the in-level booster; the pre-game one neither reads nor
    // clears it.
    if ((!IsPreGameBooster && !IsAbleToUse()) || !GameManager() || Data().hintType == SkuId::None) {
        return;
    }
    if (!IsPreGameBooster) {
        SetIsAbleToUse(false);
    }
    Tillora::WordGame* screen = LevelScreen();
    if (!InWordMode() || !screen || !screen->GetWordPuzzleGame()) {
        return;
    }
    // Free skips both the stock check and the charge. The unlimited timer counts for the pre-game
    // booster only; a free option works for both.
    const bool free =
        (IsPreGameBooster && IsTimerRunning(SkuId::PreGameFireworksUnlimited)) || (options && options->IsFree);
    if (!free && !IsAvailable(Data().hintType)) {
        return;
    }
    std::shared_ptr<const WordPuzzle::WordPuzzlePlayFireworksTrigger> trigger;
    if (IsPreGameBooster) {
        trigger = std::make_shared<Tillora::WordPuzzlePreGameFireworksTrigger>();
    } else {
        trigger = std::make_shared<Tillora::WordPuzzleInGameFireworksTrigger>();
    }
    const WordPuzzle::WordPuzzleMoveResult result =
        WordPuzzleGameFireworksExtensions::PlayFireworks(*screen->GetWordPuzzleGame(), trigger);
    Logger().LogTrace("Model result: {0}", result.ToString());
    if (result.Status() != WordPuzzleMoveResultStatus::CellsRevealed) {
        End();
        FailUnexpectedStatus("PlayFireworks", result);
    }
    if (!free) {
        screen->ChargePlayerUnsafe(Data().hintType);
    }
    // Copied because the callback runs after the local move result may be gone.
    std::vector<WordPuzzle::WordPuzzleCell*> revealed = result.CellsRevealed().ToVector();
    MarkLetterTargets(*screen, revealed);
    const bool completed = result.GameStatus() == WordPuzzle::WordPuzzleGameStatus::Completed;
    // The cells are the game's of this level: the landing shows them only while that level plays (a level started
    // during the flight gets nothing of it; the booster still ends).
    auto landed = OnLevel(
        [this, revealed, completed](Tillora::WordGame& current) {
            Logger().LogTrace("Anim started callback");
            if (Tillora::WordBoardGrid* grid = current.GetWordBoardGrid()) {
                for (WordPuzzle::WordPuzzleCell* cell : revealed) {
                    grid->ShowLetterForHint(*cell, false, 0.0f, false, true, true);
                }
            }
            // The completion delay counts from the landing, not from Use, so a long flight does
            // not eat into it.
            if (completed) {
                CompleteLevelAfter(current, CompleteLevelDelay);
            }
            End();
        },
        [this] { End(); });
    // Without a subscriber nobody would call the callback, and the revealed letters would never
    // show.
    if (animStartEvent_.HandlerCount() > 0) {
        animStartEvent_.Raise(landed);
    } else {
        DelayOnLevel(0.0f, [landed](Tillora::WordGame&) { landed(); });
    }
    PlaySound(Audio::AudioIndex::booster_fireworks);
    NotifyHintUsed(Data().hintType, false);
}

void FireworksHint::End() {
    // Reports the same SKU that Use announced, whichever one the hint was built with.
    NotifyHintEnded(Data().hintType);
}

} // namespace Corvella::Lexiweave
