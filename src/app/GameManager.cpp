/*
 * Moves the game between its modes and runs the screen work, messages and hooks each move needs.
 * SwitchGameMode and MoveToSeasonalRoom both lead to GameModeTransition, which records the new
 * mode and its flags before it runs that mode's branch. Starting a level and entering a seasonal
 * room go on in coroutines that hold the manager through shared_from_this, so it has to be owned
 * by a shared_ptr. Listeners hear of a change after the branch's screen work, and for a level
 * start only once the screen is up.
 */
#include "app/GameManager.h"

#include "features/framework/product/FlowMessages.h"
#include "player/tools/ProductMessages.h"

#include "framework/common/Funnel.h"
#include "placements/PlacementCollection.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

namespace Corvella::App {

GameManager::GameManager(std::shared_ptr<IGameModeScreens> screens, std::shared_ptr<IMessenger> messenger,
                         std::shared_ptr<Logging::ILogger> logger)
    : screens_(std::move(screens)), messenger_(std::move(messenger)), logger_(std::move(logger)) {
    // The members are tested, not the parameters, which have already been moved from.
    if (!screens_) {
        throw ArgumentNullException("screens");
    }
    if (!messenger_) {
        throw ArgumentNullException("messenger");
    }
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
}

void GameManager::AppLoaded(Tillora::PlacementCollection& placements) {
    // The login message and the placement share one funnel, and the message goes out first.
    const auto funnel = Funnel::CreateDefault();
    Tillora::LoginMessage login(funnel);
    MessengerExtensions::Send(*messenger_, login);
    placements.Invoke("AppLoaded", std::make_shared<Tillora::PlacementArgs>(funnel));
}

void GameManager::GameModeTransition(GameMode mode, bool force,
                                     const std::vector<Analytics::AnalyticsParameter>* analyticsParameters,
                                     bool runInApps, bool isDailyChase, bool isSaga) {
    // Tested before any state changes, so a refused call leaves the mode and the flags of the
    // running start as they were.
    if (mode == GameMode::Word && !force && startLevelInProgress_) {
        // The running start owns the screen being loaded; a second one would load another.
        logger_->LogError(StartInProgressError);
        return;
    }
    const GameMode previous = currentGameMode_;
    // Entering the same mode again keeps the older value: after Vistara, Word, Word the member
    // still says Vistara, while the event reports Word to Word.
    if (mode != currentGameMode_) {
        previousGameMode_ = currentGameMode_;
    }
    currentGameMode_ = mode;
    // Both flags are recomputed on every move, so leaving the word mode clears them whatever the
    // caller passed.
    isDailyChaseActive_ = mode == GameMode::Word && isDailyChase;
    isSagaActive_ = mode == GameMode::Word && isSaga;

    switch (mode) {
    case GameMode::Vistara:
        // The manager gives up its own reference before the screens release theirs, so it does not
        // keep the level screen alive.
        wordGame_.reset();
        screens_->ReleaseWordGameScreen();
        // Runs only when coming out of the room, and before Vistara is shown.
        if (previous == GameMode::SeasonRoom && seasonRoomLeg_.ReturnFromRoom) {
            seasonRoomLeg_.ReturnFromRoom();
        }
        screens_->ShowVistara();
        RaiseChanged(previous, mode);
        break;
    case GameMode::SeasonRoom:
        EnterSeasonRoom(previous, analyticsParameters, runInApps);
        break;
    case GameMode::Word:
        screens_->HideVistara();
        // A forced move to the word mode starts no level: it hides Vistara, reports the change and
        // leaves the loading to others.
        if (force) {
            RaiseChanged(previous, mode);
            break;
        }
        screens_->PlayLevelLoadingSound();
        screens_->PreparePopupsForMode(GameMode::Word);
        StartLevel(previous);
        break;
    default:
        // The other modes have no screen of their own yet.
        screens_->HideVistara();
        logger_->LogWarning("The game mode {GameMode} has no screen", static_cast<std::int32_t>(mode));
        RaiseChanged(previous, mode);
        break;
    }
}

void GameManager::MoveToSeasonalRoom(const std::string& farmId, bool isOpenFarmNavigationOnReturn,
                                     const std::vector<Analytics::AnalyticsParameter>* eventParams) {
    // Kept in a member because GameModeTransition has no parameter for the farm; EnterSeasonRoom
    // reads it from there.
    seasonRoomFarm_ = farmId;
    isNeedToOpenFarmNavigation_ = isOpenFarmNavigationOnReturn;
    GameModeTransition(GameMode::SeasonRoom, true, eventParams, true, false, false);
}

void GameManager::EnterSeasonRoom(GameMode previous,
                                  const std::vector<Analytics::AnalyticsParameter>* analyticsParameters,
                                  bool runInApps) {
    screens_->PreparePopupsForMode(GameMode::SeasonRoom);
    wordGame_.reset();
    screens_->ReleaseWordGameScreen();
    std::string farmId = seasonRoomFarm_;
    // The farm named by MoveToSeasonalRoom comes first; a plain switch to the mode, with none
    // stored, falls back to the active room's.
    if (farmId.empty() && seasonRoomLeg_.ActiveRoomFarm) {
        farmId = seasonRoomLeg_.ActiveRoomFarm();
    }
    if (farmId.empty()) {
        logger_->LogWarning("No seasonal room to enter");
    } else {
        // The parameters are copied, as the caller's vector may be gone by the time the coroutine
        // resumes.
        seasonRoomEntry_ = EnterSeasonRoomInternal(shared_from_this(), farmId,
                                                   analyticsParameters ? *analyticsParameters
                                                                       : std::vector<Analytics::AnalyticsParameter>{});
        // The handler captures the logger alone, so it does not depend on the manager.
        auto logger = logger_;
        Forget(seasonRoomEntry_, [logger](std::exception_ptr error) {
            logger->LogError(error, "The seasonal room could not be entered");
        });
    }
    // This does not wait for the entry: Vistara, the message and the event follow even while the
    // coroutine is suspended, or when no farm was found.
    screens_->ShowVistara();
    if (runInApps) {
        MessengerExtensions::Send(
            *messenger_,
            Tillora::BackToSeasonRoomMessage(true, Funnel::Create("SeasonRoom", "BackToSeasonalRoom", std::nullopt)));
    }
    RaiseChanged(previous, GameMode::SeasonRoom);
}

// Takes its arguments by value, so the manager and the strings stay alive across the wait.
Task<> GameManager::EnterSeasonRoomInternal(std::shared_ptr<GameManager> self, std::string farmId,
                                            std::vector<Analytics::AnalyticsParameter> parameters) {
    if (self->seasonRoomLeg_.EnterRoomAsync) {
        auto enter = self->seasonRoomLeg_.EnterRoomAsync(farmId);
        // A refused entry ends here, with neither the event nor the placement. Without the hook,
        // the room counts as entered.
        if (!co_await enter) {
            co_return;
        }
    }
    if (!parameters.empty() && self->seasonRoomLeg_.LogEvent) {
        self->seasonRoomLeg_.LogEvent(RoomOpenedEvent, parameters);
    }
    if (self->seasonRoomLeg_.InvokePlacement) {
        self->seasonRoomLeg_.InvokePlacement(EnteredSeasonalPlacement);
    }
}

void GameManager::PrepareGameForPVPInvitation() {
    if (currentGameMode_ == GameMode::SeasonRoom && seasonRoomLeg_.ForceEnableTaskIcons) {
        seasonRoomLeg_.ForceEnableTaskIcons();
    }
}

void GameManager::SwitchGameMode(GameMode mode, const Tillora::GameModeSwitch& flags) {
    GameModeTransition(mode, flags.force, nullptr, flags.runInApps, flags.isDailyChase, flags.isSaga);
}

void GameManager::StartLevel(GameMode previous) {
    // Set before the coroutine is created: if that ran to its end without suspending, it would
    // already have cleared the flag, and setting it afterwards would block every later unforced
    // start.
    startLevelInProgress_ = true;
    levelStart_ = StartLevelInternal(shared_from_this(), previous);
    auto logger = logger_;
    Forget(levelStart_, [logger](std::exception_ptr error) { logger->LogError(error, "The level start failed"); });
}

Task<> GameManager::StartLevelInternal(std::shared_ptr<GameManager> self, GameMode previous) {
    const LevelType levelType = self->isDailyChaseActive_ ? LevelType::DailyChase
                                : self->isSagaActive_     ? LevelType::Saga
                                                          : LevelType::Main;
    // The error is kept and handled after the catch, so that success and failure both clear the
    // in-progress flag first.
    std::exception_ptr failure;
    try {
        auto interstitials = self->screens_->ShowPreLevelInterstitialsAsync(levelType);
        co_await interstitials;
        auto screen = self->screens_->LoadWordGameScreen();
        if (!screen) {
            // Thrown so that a missing screen takes the same way back as any other failure.
            throw InvalidOperationException("The level screen was not loaded.");
        }
        // Stored before the set-up steps; if one of them throws, the move back to Vistara drops
        // the screen again.
        self->wordGame_ = screen;
        screen->RegisterControllers();
        screen->Activate();
        screen->InitializeUIController();
        if (self->isSagaActive_) {
            screen->StartSagaLevel(self->screens_->SelectedSagaLevel());
            screen->ShowHud();
        } else if (screen->OnMainScreenPlayClicked()) {
            // A declined play click only leaves the HUD hidden; the start still counts as done and
            // is reported below.
            screen->ShowHud();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before the event is raised, so a listener may start another level without being
    // refused.
    self->startLevelInProgress_ = false;
    if (failure) {
        // Without a level screen the player goes back to the start screen.
        self->logger_->LogError(failure, "Unable to load the level screen. Exiting to Vistara.");
        // The mode may have changed during the wait; a player who has already left the word mode
        // is not pulled to Vistara.
        if (self->currentGameMode_ == GameMode::Word) {
            self->GameModeTransition(GameMode::Vistara);
        }
        co_return;
    }
    // `previous` was taken when the switch began, since currentGameMode_ has been overwritten by
    // now.
    self->RaiseChanged(previous, GameMode::Word);
    MessengerExtensions::Send(*self->messenger_, Tillora::WordModeChangedMessage());
}

void GameManager::RaiseChanged(GameMode previous, GameMode mode) {
    gameModeChanged_.Raise(previous, mode);
}

Task<> GameManager::ChangeBackgroundsAsync(CancellationToken cancellationToken) {
    (void)cancellationToken;
    // There is nothing to wait for: the task is already complete, and the token is not consulted.
    return Task<>::CompletedTask();
}

} // namespace Corvella::App
