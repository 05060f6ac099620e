/*
 * Supplies the steps that concrete hints string together in their Use and End. The level screen
 * and hint controller are asked from the game manager at the moment of need and may be null, so
 * the helpers check for them instead of keeping pointers. Work that runs later goes through
 * OnLevel, which ties it to the current level; DelayOnLevel adds a timer and records it in
 * pending_, from where DeInit can kill it.
 */
#include "wordgame/hints/AHint.h"

#include "wordgame/hints/HintController.h"
#include "wordgame/screen/WordBoardGrid.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "player/profile/Player.h"
#include "player/state/SkuDtoExtensions.h"
#include "story/characters/InGameCharactersController.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/screen/WordBoardCell.h"

namespace Corvella::Lexiweave {

using Tillora::SkuId;

AHint::AHint(HintData data, std::shared_ptr<IHintGameManager> gameManager,
             std::shared_ptr<Logging::ILoggerFactory> loggers)
    : hintData_(data), gameManager_(std::move(gameManager)), loggers_(std::move(loggers)), loggerName_("AHint") {}

AHint::~AHint() {
    // Qualified because virtual dispatch no longer reaches derived classes here. Steps often
    // capture the hint's this pointer, so none may stay pending once the hint is gone.
    AHint::DeInit();
}

void AHint::DeInit() {
    for (Engine::Tween& tween : pending_) {
        tween.Kill();
    }
    pending_.clear();
}

std::size_t AHint::PendingSteps() const {
    return static_cast<std::size_t>(
        std::count_if(pending_.begin(), pending_.end(), [](const Engine::Tween& tween) { return tween.IsActive(); }));
}

HintController* AHint::GetHintController() const {
    return gameManager_ ? gameManager_->CurrentHintController() : nullptr;
}

Tillora::WordGame* AHint::LevelScreen() const {
    return gameManager_ ? gameManager_->CurrentLevelScreen() : nullptr;
}

bool AHint::InWordMode() const {
    return gameManager_ && gameManager_->CurrentGameMode() == Tillora::GameMode::Word;
}

void AHint::NotifyHintUsed(SkuId sku, bool unlockHints) {
    if (HintController* controller = GetHintController()) {
        controller->NotifyHintUsed(sku, unlockHints);
    }
    // Raised after the controller was told, and also when there is no controller, so subscribers
    // hear of the use either way.
    hintUsed_.Raise(sku);
}

void AHint::NotifyHintEnded(SkuId sku) {
    if (HintController* controller = GetHintController()) {
        controller->NotifyHintEnded(sku);
    }
    hintEnded_.Raise(sku);
}

bool AHint::IsAvailable(SkuId sku) const {
    Tillora::WordGame* screen = LevelScreen();
    if (!screen) {
        return false;
    }
    // Stock is checked first and is enough by itself; the campaign is consulted only when the
    // player has none, and counts only if its active booster is of the instant-buy kind.
    const auto& services = screen->Services();
    if (services.PlayerProfile &&
        Tillora::SkuDtoExtensions::HasSkuForAction(services.PlayerProfile->UserInventory(), sku, 1)) {
        return true;
    }
    Tillora::InGameBooster booster;
    return services.InGameBoosters && services.InGameBoosters->TryGetActiveBooster(sku, booster) &&
           booster.IsInstantBuyBooster();
}

bool AHint::IsTimerRunning(SkuId sku) const {
    Tillora::WordGame* screen = LevelScreen();
    return screen && screen->Services().PlayerProfile &&
           screen->Services().PlayerProfile->UserInventory().GetSkuTimer(sku) > Tillora::SkuDuration::zero();
}

void AHint::PlaySound(Audio::AudioIndex sound) const {
    Tillora::WordGame* screen = LevelScreen();
    if (screen && screen->Services().Sounds) {
        screen->Services().Sounds->PlaySound(sound, false, 1, -1);
    }
}

std::function<void()> AHint::OnLevel(std::function<void(Tillora::WordGame&)> step,
                                     std::function<void()> otherwise) const {
    Tillora::WordGame* screen = LevelScreen();
    if (!screen) {
        // With no level to bind to, the step can never run; the closure keeps only the fallback.
        return [otherwise = std::move(otherwise)] {
            if (otherwise) {
                otherwise();
            }
        };
    }
    Engine::ObjectPtr<Tillora::WordGame> screenPtr(screen);
    // Held weakly so that a waiting step does not keep a finished game alive; a screen without a
    // game gives an empty pointer, which later counts as a level gone.
    std::weak_ptr<WordPuzzle::WordPuzzleGame> game = screen->GetWordPuzzleGame();
    const std::uint64_t session = screen->LevelSession();
    return [screenPtr, game, session, step = std::move(step), otherwise = std::move(otherwise)] {
        Tillora::WordGame* current = screenPtr.Get();
        const auto playing = game.lock();
        // All four must hold. The screen may survive while its game is replaced, and the session
        // number catches a new session even on the same game object. The locked pointer keeps the
        // game alive while the step runs.
        if (current && playing && current->GetWordPuzzleGame() == playing && current->LevelSession() == session) {
            step(*current);
        } else if (otherwise) {
            otherwise();
        }
    };
}

Engine::Tween AHint::DelayOnLevel(float seconds, std::function<void(Tillora::WordGame&)> step) {
    if (!LevelScreen() || !Engine::EngineTweens::IsInstalled()) {
        return {};
    }
    // Finished steps are dropped before the new one is added, which keeps the list from growing
    // with each use.
    std::erase_if(pending_, [](const Engine::Tween& tween) { return !tween.IsActive(); });
    Engine::Tween tween = Engine::EngineTweens::Manager().DelayedCall(seconds, OnLevel(std::move(step)), true);
    pending_.push_back(tween);
    return tween;
}

Engine::Tween AHint::CompleteLevelAfter(Tillora::WordGame& screen, float seconds) {
    if (Tillora::WordBoardGrid* board = screen.GetWordBoardGrid()) {
        board->SendBoardCompletedMessage();
    }
    return DelayOnLevel(seconds, [](Tillora::WordGame& current) {
        // Something else may have completed the level during the delay; asking again avoids
        // completing it twice.
        if (!current.IsLevelCompleted()) {
            current.CompleteLevel(false);
        }
    });
}

std::vector<Tillora::WordBoardCell*> AHint::MarkLetterTargets(Tillora::WordGame& screen,
                                                              const std::vector<WordPuzzle::WordPuzzleCell*>& cells) {
    std::vector<Tillora::WordBoardCell*> views;
    Tillora::WordBoardGrid* board = screen.GetWordBoardGrid();
    for (WordPuzzle::WordPuzzleCell* cell : cells) {
        // A null cell, a missing board or a cell without a view is skipped, so the result can be
        // shorter than the input: three cells whose second has no view give two views, and indexes
        // then no longer match.
        if (Tillora::WordBoardCell* view = board && cell ? board->GetWordBoardCell(*cell) : nullptr) {
            view->SetCurrentState(Tillora::WordBoardCellState::HintLetterTarget);
            views.push_back(view);
        }
    }
    return views;
}

void AHint::CharactersReact() const {
    if (LevelScreen() != nullptr) {
        Story::InGameCharactersController::ValidWordEnteredHandler();
    }
}

// Callers run End first, since nothing after this call executes.
void AHint::FailUnexpectedStatus(const char* move, const WordPuzzle::WordPuzzleMoveResult& result) const {
    throw InvalidOperationException(std::string("Unexpected status after the ") + move + " was retrieved. " +
                                    WordPuzzle::ToString(result.Status()));
}

// Chosen on first use and then kept: the factory's logger, else the screen's, else one that
// discards everything. SetLoggerName therefore has to come before the first log call, which is why
// the hints call it in their constructors.
Logging::ILogger& AHint::Logger() const {
    if (!logger_) {
        logger_ = loggers_ ? loggers_->CreateLogger(loggerName_) : nullptr;
        if (!logger_) {
            Tillora::WordGame* screen = LevelScreen();
            logger_ = screen && screen->Services().Logger ? screen->Services().Logger
                                                          : std::make_shared<Logging::NullLogger>();
        }
    }
    return *logger_;
}

} // namespace Corvella::Lexiweave
