/*
 * Plays one woodpecker move on the puzzle model and then acts it out as delayed steps on the
 * level. Use starts PlayWoodPecker at once in a level or after a delay for the pre-game variant.
 * The model has already changed and the player has been charged before the first step runs; the
 * steps just bring the board up to date. Their tweens sit in one list, which End and DeInit kill,
 * and animating_ blocks another use until then.
 */
#include "wordgame/hints/WoodpeckerHint.h"

#include "player/state/SkuDtoExtensions.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGameWoodpeckerExtensions.h"
#include "puzzle/engine/WordPuzzleTilloraTriggers.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/screen/WordBoardGrid.h"

namespace Corvella::Lexiweave {

using Tillora::SkuId;
using WordPuzzle::WordPuzzleMoveResultStatus;
using WordPuzzle::Extensions::Boosters::WordPuzzleGameWoodpeckerExtensions;

// The base is built before the member flag exists, so the SKU is chosen from the parameter. That
// SKU is later the one checked and charged.
WoodpeckerHint::WoodpeckerHint(std::shared_ptr<IHintGameManager> gameManager, bool isPreGameBooster,
                               std::shared_ptr<Logging::ILoggerFactory> loggers)
    : AHint(HintData{isPreGameBooster ? SkuId::Pecker : SkuId::InGamePecker}, std::move(gameManager),
            std::move(loggers)),
      _isPreGameBooster(isPreGameBooster) {
    SetLoggerName("WoodpeckerHint");
}

void WoodpeckerHint::Use(const HintOptions* options) {
    Logger().LogInformation("Use");
    if (animating_) {
        Logger().LogWarning("Current pecker object is alive. Exiting.");
        return;
    }
    if (!_isPreGameBooster) {
        PlayWoodPecker(options);
        return;
    }
    // The caller's options may be gone when the delay ends, so a copy is kept. The extra flag lets
    // a null pointer arrive as null and not as default options.
    const HintOptions copy = options ? *options : HintOptions{};
    const bool given = options != nullptr;
    animating_ = true;
    _currentAnimation.push_back(DelayOnLevel(PreGameStartDelay, [this, copy, given](Tillora::WordGame&) {
        // Cleared before playing because PlayWoodPecker can return early without touching the
        // flag, which would block later uses.
        animating_ = false;
        PlayWoodPecker(given ? &copy : nullptr);
    }));
}

std::int32_t WoodpeckerHint::GetBoosterAvailability(const HintOptions* options) const {
    // The timer frees the pre-game variant alone, while IsFree in the options frees both.
    if ((_isPreGameBooster && IsTimerRunning(SkuId::PeckerUnlimited)) || (options && options->IsFree)) {
        return 1;
    }
    return IsAvailable(Data().hintType) ? 2 : 0;
}

void WoodpeckerHint::PlayWoodPecker(const HintOptions* options) {
    Tillora::WordGame* screen = LevelScreen();
    if (!screen || !screen->GetWordPuzzleGame()) {
        return;
    }
    const std::int32_t availability = GetBoosterAvailability(options);
    if (availability == 0) {
        Logger().LogWarning("Booster is unavailable. Exiting.");
        return;
    }
    std::shared_ptr<const WordPuzzle::WordPuzzlePlayWoodpeckerTrigger> trigger;
    if (_isPreGameBooster) {
        trigger = std::make_shared<Tillora::WordPuzzlePreGameWoodpeckerTrigger>();
    } else {
        trigger = std::make_shared<Tillora::WordPuzzleInGameWoodpeckerTrigger>();
    }
    const WordPuzzle::WordPuzzleMoveResult result =
        WordPuzzleGameWoodpeckerExtensions::PlayWoodpecker(*screen->GetWordPuzzleGame(), trigger);
    Logger().LogTrace("Model result: {0}", result.ToString());
    if (result.Status() != WordPuzzleMoveResultStatus::CellsRevealed) {
        // Ended before the status is told apart, so a board with nothing to reveal also closes the
        // hint, uncharged.
        End();
        if (result.Status() == WordPuzzleMoveResultStatus::None) {
            return;
        }
        FailUnexpectedStatus("PlayWoodpecker", result);
    }
    if (availability != 1) {
        screen->ChargePlayerUnsafe(Data().hintType);
    }
    NotifyHintUsed(Data().hintType, false);
    if (!_isPreGameBooster) {
        SetIsAbleToUse(false);
    }

    animating_ = true;
    // At speed 1 a pecking lasts 56 / 60, about 0.93 s. With startDelay 0 the cell is marked at 0
    // s, revealed at 0.93 s, and the hint ends at about 1.87 s.
    const float peck = PeckDuration();
    for (WordPuzzle::WordPuzzleCell* cell : result.CellsRevealed()) {
        _currentAnimation.push_back(DelayOnLevel(startDelay, [this, cell](Tillora::WordGame& current) {
            // When no cell could be marked, the pecker and its sound are left out; the reveal step
            // below still runs.
            if (!MarkLetterTargets(current, {cell}).empty()) {
                if (Engine::GameObject* parent = peckerObjectParent.Get()) {
                    parent->SetActive(true);
                }
                PlaySound(Audio::AudioIndex::prebooster_woodpecker);
            }
        }));
        _currentAnimation.push_back(DelayOnLevel(startDelay + peck, [cell](Tillora::WordGame& current) {
            if (Tillora::WordBoardGrid* board = current.GetWordBoardGrid()) {
                board->ShowLetterForHint(*cell, false, 0.0f, false, true, true);
            }
        }));
    }
    const bool completed = result.GameStatus() == WordPuzzle::WordPuzzleGameStatus::Completed;
    _currentAnimation.push_back(DelayOnLevel(startDelay + 2 * peck, [this, completed](Tillora::WordGame& current) {
        if (completed) {
            // This tween is not put in _currentAnimation: End follows at once and kills that list,
            // which would cancel the completion.
            CompleteLevelAfter(current, CompleteLevelDelay);
        }
        End();
    }));
}

void WoodpeckerHint::KillAnimation() {
    for (Engine::Tween& tween : _currentAnimation) {
        tween.Kill();
    }
    _currentAnimation.clear();
    animating_ = false;
}

void WoodpeckerHint::DeInit() {
    KillAnimation();
    AHint::DeInit();
}

void WoodpeckerHint::End() {
    CharactersReact();
    // Killed before the parent is hidden, so a landing step still pending cannot show it again.
    // This also clears animating_ and lets the next Use through.
    KillAnimation();
    if (Engine::GameObject* parent = peckerObjectParent.Get()) {
        parent->SetActive(false);
    }
    NotifyHintEnded(Data().hintType);
}

} // namespace Corvella::Lexiweave
