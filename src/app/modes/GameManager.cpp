/*
 * Runs the mode switches as a synchronous part followed by a coroutine. GameModeTransition updates
 * the mode fields, hides the farm and then branches: a level goes through StartLevelInternal and a
 * scene callback to OnWordGameReady, a farm reload through LoadFarmInternal to RunSequencer, and a
 * seasonal room through LoadSeasonRoom. The coroutines and callbacks read currentGameMode_ and
 * previousGameMode_ when they resume, so they see any switch made in the meantime.
 * startLevelInProgress_ spans the whole level start, including the wait for the screen. Init has
 * to come before the first farm entry, because it arms the shortcut that skips the reload.
 */
#include "app/modes/GameManager.h"
#include "app/modes/WordGameBackgrounds.h"

#include "farm/loading/FarmLoadResult.h"
#include "features/framework/product/FlowMessages.h"
#include "player/tools/ProductMessages.h"
#include "tasks/lobby/LobbyBottomBarRule.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

namespace Corvella::App::Modes {

GameManager::GameManager(Services services, GameManagerSettings settings)
    : services_(std::move(services)), settings_(std::move(settings)) {
    // The other methods use these six pointers without testing them, so a gap must fail here. The
    // backgrounds and the lives logic are set later and may stay null.
    if (!services_.scene || !services_.popups || !services_.farms || !services_.app || !services_.messenger ||
        !services_.logger) {
        throw ArgumentNullException("services");
    }
}

// The event is a function-local static: it is created on the first call, is shared by all managers
// and does not end with any of them, so listeners can subscribe before a manager exists.
Event<GameMode, GameMode>& GameManager::GameModSwitched() {
    static Event<GameMode, GameMode> switched;
    return switched;
}

void GameManager::Init() {
    // A repeated Init must not arm the first-entry shortcut again, or the next return to the farm
    // would skip its reload. Reinit does so on purpose.
    if (isInited_) {
        return;
    }
    Reinit();
}

void GameManager::Reinit() {
    isFirstVistaraLoad_ = true;
    isInited_ = true;
}

void GameManager::RaiseSwitched(GameMode previous, GameMode mode) {
    GameModSwitched().Raise(previous, mode);
}

void GameManager::ReleaseWordGame() {
    wordGame_.reset();
    services_.scene->ReleaseWordGame();
}

void GameManager::GameModeTransition(GameMode mode, bool force,
                                     const std::vector<Analytics::AnalyticsParameter>& parameters, bool runInApps,
                                     bool isDailyChase, bool isSaga) {
    // Switching to the mode already set keeps the previous one: after Vistara, Word, Word the
    // previous mode is still Vistara. RunSequencer and LoadFarmInternal choose by this value.
    if (mode != currentGameMode_) {
        previousGameMode_ = currentGameMode_;
    }
    currentGameMode_ = mode;
    IGameModeScene& scene = *services_.scene;
    // The farm is hidden for every target first; the SeasonRoom and Vistara branches show it
    // again, while the others leave it hidden.
    scene.SetVistaraActive(false);
    scene.ShowBanner();
    isDailyChaseActive_ = isDailyChase;
    isSagaActive_ = isSaga;

    switch (mode) {
    case GameMode::Word: {
        // A forced switch to Word changes the mode and the flags and hides the farm, but starts no
        // level.
        if (force) {
            return;
        }
        scene.PlayLevelLoadingSound();
        services_.popups->PrepareForGameMode(GameMode::Word);
        // Saga wins when both flags are set.
        const LevelType levelType = isSaga ? LevelType::Saga : isDailyChase ? LevelType::DailyChase : LevelType::Main;
        levelStart_ = StartLevelInternal(shared_from_this(), levelType);
        auto logger = services_.logger;
        // StartLevelInternal throws its in-progress error outside its own try block, so that error
        // is logged here. The handler holds the logger itself and does not depend on the manager's
        // lifetime.
        Forget(levelStart_, [logger](std::exception_ptr error) { logger->LogError(error, "The level start failed"); });
        return;
    }
    case GameMode::Bonus:
        return;
    case GameMode::SeasonRoom: {
        services_.popups->PrepareForGameMode(GameMode::SeasonRoom);
        ReleaseWordGame();
        // The room id is the one last stored by MoveToSeasonalRoom; when it is empty,
        // LoadSeasonRoom asks for the current room. The load is not awaited, so the lines below
        // may run before the room has arrived.
        seasonRoomLoad_ = LoadSeasonRoomFarmInternal(shared_from_this(), moveToSeasonalRoom_, parameters, runInApps);
        Forget(seasonRoomLoad_);
        scene.SetVistaraActive(true);
        MessengerExtensions::Send(*services_.messenger,
                                  Tillora::BackToSeasonRoomMessage(
                                      runInApps, Funnel::Create("SeasonRoom", "BackToSeasonalRoom", std::nullopt)));
        RaiseSwitched(previousGameMode_, GameMode::SeasonRoom);
        return;
    }
    // Handles Vistara and the modes without a case of their own; the latter stop after the
    // clean-up.
    default:
        ReleaseWordGame();
        services_.popups->PrepareForGameMode(mode);
        scene.UnloadUnusedAssets();
        if (mode != GameMode::Vistara) {
            return;
        }
        scene.SetVistaraActive(true);
        // The first entry reloads nothing and runs no lobby sequence; it just raises the event.
        // Later entries raise it from LoadFarmInternal, after the farm switch.
        if (isFirstVistaraLoad_) {
            isFirstVistaraLoad_ = false;
            RaiseSwitched(previousGameMode_, GameMode::Vistara);
        } else {
            farmLoad_ = LoadFarmInternal(shared_from_this(), mode, runInApps);
            Forget(farmLoad_);
        }
        scene.UpdateTasksButtonIndicator();
        return;
    }
}

// A static coroutine that takes the owner by value, so the manager stays alive while it is
// suspended. On success it returns with startLevelInProgress_ still set; the screen's callbacks
// clear it.
Task<> GameManager::StartLevelInternal(std::shared_ptr<GameManager> self, LevelType levelType) {
    if (self->startLevelInProgress_) {
        throw InvalidOperationException(StartInProgressError);
    }
    self->startLevelInProgress_ = true;
    try {
        auto interstitials = self->services_.scene->ShowPreLevelInterstitialsAsync(levelType);
        co_await interstitials;
        // The callbacks hold the manager weakly, so a pending screen load does not keep it alive,
        // and a late result is dropped once it is gone.
        std::weak_ptr<GameManager> weak = self;
        self->services_.scene->LoadWordGame(
            [weak, levelType](std::shared_ptr<IModeWordGame> wordGame) {
                if (auto manager = weak.lock()) {
                    manager->OnWordGameReady(std::move(wordGame), levelType);
                }
            },
            [weak](const std::string& error) {
                auto manager = weak.lock();
                if (!manager) {
                    return;
                }
                // Without a screen the start is over: the next Play may start a level again.
                manager->startLevelInProgress_ = false;
                manager->services_.logger->LogError("The word-game screen could not be loaded: {Error}", error);
                // The player is sent back only if the mode is still Word; a switch made during the
                // load stands. After Vistara, Word and a failed load, the return has Word as
                // previous mode, so the farm is reloaded and the lobby sequence runs.
                if (manager->currentGameMode_ == GameMode::Word) {
                    manager->GameModeTransition(GameMode::Vistara);
                }
            });
    } catch (...) {
        // A start that fails before its screen (the interstitials, the screen's backgrounds) ends as a failed
        // screen load does: back to the farm, which the switch to the level hid.
        self->startLevelInProgress_ = false;
        self->services_.logger->LogError(std::current_exception(), "The level start failed");
        if (self->currentGameMode_ == GameMode::Word) {
            self->GameModeTransition(GameMode::Vistara);
        }
    }
}

// Finishes a level start once the screen exists. The controllers, the hint controller, activation
// and the UI controller come before the level is started. A null word game skips all of that but
// still ends the start.
void GameManager::OnWordGameReady(std::shared_ptr<IModeWordGame> wordGame, LevelType levelType) {
    try {
        // On a restart the old word game stays in wordGame_ until this assignment, since the Word
        // branch of the transition does not release it.
        wordGame_ = std::move(wordGame);
        if (wordGame_) {
            wordGame_->RegisterControllers();
            wordGame_->ReinitHintController();
            wordGame_->Activate();
            wordGame_->InitializeUIController();
            // A saga level shows the HUD unconditionally, and neither raises GameModSwitched nor
            // sends WordModeChangedMessage.
            if (levelType == LevelType::Saga) {
                wordGame_->StartSagaLevel(services_.scene->SelectedSagaLevel());
                wordGame_->ShowHud();
            } else {
                // When lives do not allow a level the HUD stays hidden, yet the event and the
                // message below still go out, because the mode has changed.
                if (wordGame_->OnMainScreenPlayClicked()) {
                    wordGame_->ShowHud();
                }
                RaiseSwitched(previousGameMode_, GameMode::Word);
                MessengerExtensions::Send(*services_.messenger, Tillora::WordModeChangedMessage());
            }
        }
    } catch (...) {
        // The exception stops here, so the flag below is cleared on failure too; otherwise later
        // starts would be refused as already in progress.
        services_.logger->LogError(std::current_exception(), "The level start failed");
    }
    startLevelInProgress_ = false;
}

Task<> GameManager::LoadFarmInternal(std::shared_ptr<GameManager> self, GameMode mode, bool runInApps) {
    try {
        // Leaving a seasonal room goes through the room switch with an empty id, which stands for
        // the farm before the room. Any other previous mode loads the player's current farm.
        if (self->previousGameMode_ != GameMode::SeasonRoom) {
            auto switching = self->services_.farms->SwitchFarmsAsync();
            co_await switching;
        } else {
            auto switching = self->services_.farms->SwitchToSeasonRoomFarmAsync({});
            co_await switching;
        }
        // Listeners hear of the switch before the lobby sequence and the farm flow start. If the
        // farm switch throws, none of the three happens.
        self->RaiseSwitched(self->previousGameMode_, mode);
        self->RunSequencer(runInApps, false);
        if (self->services_.farms->HasActiveFarm()) {
            self->services_.farms->ReturnToPlayVistara();
        }
    } catch (const Tillora::LoadFarmException& error) {
        self->services_.logger->LogError("{Error}", std::string(error.what()));
    } catch (...) {
        self->services_.logger->LogError(std::current_exception(), "The farm reload failed");
    }
}

// A member coroutine that does not hold the manager itself, so its callers must keep a shared
// pointer across the await. An empty farm id means the current seasonal room.
Task<> GameManager::LoadSeasonRoom(std::string farmId, std::vector<Analytics::AnalyticsParameter> parameters,
                                   bool runInApps) {
    if (farmId.empty()) {
        farmId = services_.farms->CurrentSeasonalRoomFarm();
    }
    auto switching = services_.farms->SwitchToSeasonRoomFarmAsync(farmId);
    const bool loaded = co_await switching;
    // The analytics event needs both a loaded room and parameters, so a caller with an empty list
    // logs nothing. The placement below is invoked in either case, unless the switch throws.
    if (loaded && !parameters.empty()) {
        services_.app->LogEvent("seasonal_room_opened", parameters);
        RunSequencer(runInApps, true);
    }
    services_.app->InvokePlacement(EnteredSeasonalPlacement, std::nullopt, nullptr);
}

Task<> GameManager::LoadSeasonRoomFarmInternal(std::shared_ptr<GameManager> self, std::string farmId,
                                               std::vector<Analytics::AnalyticsParameter> parameters, bool runInApps) {
    try {
        auto load = self->LoadSeasonRoom(std::move(farmId), std::move(parameters), runInApps);
        co_await load;
    } catch (...) {
        self->services_.logger->LogError(std::current_exception(), "The seasonal room could not be loaded");
    }
}

void GameManager::MoveToSeasonalRoom(const std::string& farmId, bool openFarmNavigationOnReturn,
                                     const std::vector<Analytics::AnalyticsParameter>& parameters) {
    // Stored before the switch, because the SeasonRoom branch reads it. It is not cleared
    // afterwards, so a later switch to SeasonRoom without an id uses the same room again.
    moveToSeasonalRoom_ = farmId;
    isNeedToOpenFarmNavigation_ = openFarmNavigationOnReturn;
    GameModeTransition(GameMode::SeasonRoom, true, parameters, true);
}

// Unlike the SeasonRoom branch of GameModeTransition, this awaits the load: the event is raised
// after it, and a load that throws reaches the caller with no event raised. A call while already
// in the room completes without loading.
Task<> GameManager::SwitchToSeasonalRoomAsync(std::string seasonalRoomId, bool runInApps) {
    if (currentGameMode_ == GameMode::SeasonRoom) {
        co_return;
    }
    // Keeps the manager alive until the awaited load ends, as LoadSeasonRoom relies on its caller
    // for that.
    auto self = shared_from_this();
    currentGameMode_ = GameMode::SeasonRoom;
    services_.scene->SetVistaraActive(false);
    services_.popups->PrepareForGameMode(GameMode::SeasonRoom);
    ReleaseWordGame();
    services_.scene->SetVistaraActive(true);
    auto load = LoadSeasonRoom(std::move(seasonalRoomId), {}, runInApps);
    co_await load;
    RaiseSwitched(previousGameMode_, GameMode::SeasonRoom);
}

// Does something only when the current mode is the farm and the previous one is not: Word to
// Vistara runs it, None to Vistara as well, while a previous mode of Vistara does not.
void GameManager::RunSequencer(bool runInApps, bool isSeasonal) {
    if (previousGameMode_ == GameMode::Vistara || currentGameMode_ != GameMode::Vistara) {
        return;
    }
    auto funnel = Funnel::Create(std::nullopt, isSeasonal ? "auto_opened_seasonal" : "auto_opened_btl", std::nullopt);
    // The flag holds back the placement alone; the message is sent either way, with the same
    // funnel.
    if (runInApps) {
        services_.app->InvokePlacement("BackToLobby", static_cast<std::int32_t>(previousGameMode_), funnel);
    }
    MessengerExtensions::Send(*services_.messenger, Tillora::BackToLobbyMessage(funnel));
}

void GameManager::PlayWordGame() {
    // The restart is logged before the transition, while wordGame_ is still the level being left.
    // Without a loaded word game there are no ids to report, and the call is a plain start.
    if (currentGameMode_ == GameMode::Word && wordGame_) {
        services_.app->LogEvent("level_restarted",
                                {{"level_config_id", static_cast<std::int64_t>(wordGame_->PuzzleConfigId())},
                                 {"level_id", wordGame_->LevelId()},
                                 {"game_funnel_id", services_.app->GameFunnelId()}});
    }
    GameModeTransition(GameMode::Word);
}

void GameManager::AppLoaded() {
    IGameModeApp& app = *services_.app;
    app.UpdateAnalyticsPlayerData();
    app.GrantUnlimitedLives();
    auto funnel = Funnel::Create(std::nullopt, "auto_opened_upload", std::nullopt);
    // The login message and the placement share one funnel.
    MessengerExtensions::Send(*services_.messenger, Tillora::LoginMessage(funnel));
    app.InvokePlacement("AppLoaded", std::nullopt, funnel);
    services_.scene->ShowBottomBar(Tillora::LobbyBottomBarRule::IsShown(app.IsTaskTutorialRequired(),
                                                                        app.LastWonLevel(), app.CompletedTaskCount()));
}

void GameManager::AppLoadedPopupsClosed(bool continueFlow) {
    // Exists is asked first, so the active farm is not queried without a farm controller.
    if (continueFlow && services_.farms->Exists() && services_.farms->HasActiveFarm()) {
        services_.farms->ReturnToPlayVistara();
    }
}

void GameManager::ReturnToPlayVistara() {
    services_.app->LogEvent("appload_popups_sequence_completed", {});
    if (services_.farms->HasActiveFarm()) {
        services_.farms->ReturnToPlayVistara();
    }
}

void GameManager::AcceptPrivacyPolicy() {
    services_.app->AcceptToSVersion(1);
    services_.app->LogPrivacyAccepted();
    if (services_.farms->HasActiveFarm()) {
        services_.farms->TutorialCheckRun();
    }
}

// Enters the farm for the first time. The mode already starts as Vistara, so the previous mode
// stays None, and after Init the event is raised at once as (None, Vistara).
void GameManager::StartGameManager() {
    isStarted_ = true;
    std::exception_ptr failure;
    try {
        GameModeTransition(GameMode::Vistara, true, {}, true);
        IGameModeApp& app = *services_.app;
        if (app.IsFirstRun() && services_.farms->Exists()) {
            // The next-level button is switched on for difficulty group "A" and off for any other.
            // The first run is marked as started last, so an exception in the steps before it
            // leaves the mark unset.
            app.SetHasNextLevelButton(app.DifficultyGroup() == "A");
            app.DeleteSave();
            app.MarkFirstRunStarted();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure is held back so that the story runner is initialised and exited even when the
    // farm entry throws; the exception goes on to the caller afterwards.
    services_.scene->InitAndExitNovel();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void GameManager::PrepareGameForPVPInvitation() {
    if (services_.farms->Exists()) {
        if (services_.farms->HasActiveFarm()) {
            services_.scene->EndRunningFarmScript();
        }
        if (currentGameMode_ == GameMode::SeasonRoom) {
            services_.farms->ForceEnableTaskIcons();
        }
    }
    // These run without a farm controller too. The choices are cancelled before all popups are
    // closed, since the choices popup can take its cancel action only while loaded.
    services_.popups->CancelChoicesPopup();
    services_.popups->CancelReChoice();
    services_.popups->ForceCloseAllPopups();
}

void GameManager::SwitchGameMode(GameMode mode, const Tillora::GameModeSwitch& flags) {
    // The parameter list is empty, so a seasonal room opened this way logs no
    // "seasonal_room_opened".
    GameModeTransition(mode, flags.force, {}, flags.runInApps, flags.isDailyChase, flags.isSaga);
}

Task<> GameManager::ChangeBackgroundsAsync(CancellationToken cancellationToken) {
    // Without backgrounds the caller gets a completed task and can await it as usual.
    return backgrounds_ ? backgrounds_->ChangeBackgroundsAsync(std::move(cancellationToken)) : Task<>::CompletedTask();
}

Task<> GameManager::PreloadSagaBackgroundAsync(CancellationToken cancellationToken) {
    return backgrounds_ ? backgrounds_->PreloadSagaBackgroundAsync(std::move(cancellationToken))
                        : Task<>::CompletedTask();
}

std::shared_ptr<Engine::Sprite> GameManager::WordGameBackground() const {
    return backgrounds_ ? backgrounds_->WordGameBackground() : nullptr;
}

std::shared_ptr<Engine::Sprite> GameManager::SagaBackground() const {
    return backgrounds_ ? backgrounds_->SagaBackground() : nullptr;
}

void GameManager::OnBackKey() {
    IGameModePopups& popups = *services_.popups;
    if (!popups.Exists()) {
        return;
    }
    // Tests whether the farm UI is active, not currentGameMode_. A seasonal room shows that UI as
    // well, so the back key there also closes the active popup or offers to exit.
    if (GameModeIsVistara()) {
        if (popups.HasActivePopup()) {
            popups.CloseActivePopup();
        } else {
            popups.OpenPopup(ExitGamePopup);
        }
        return;
    }
    if (popups.HasActivePopup()) {
        popups.CloseActivePopup();
    } else if (wordGame_ && !wordGame_->IsFirstLevel() && wordGame_->IsLevelInProgress()) {
        popups.OpenPopup(SettingsGamePopup);
    }
}

} // namespace Corvella::App::Modes
