#pragma once

// The application shell's game manager: which game mode is shown (the start screen or a level), the switch
// between them, and the level-start routine of a switch into a level.
//
// A switch into Word (not forced) plays "level_loading", prepares the popups for the mode and runs the level
// start: it awaits the pre-level
// interstitial, loads the level screen, registers its controllers, activates it, initialises its UIController
// and asks for the level (the saga level, or the next main level behind the lives check), shows the HUD when the
// level was started, raises GameModeChanged and sends WordModeChangedMessage (features/framework/product).
// Only one level start runs at a time: a switch into Word while one runs is refused and logged ("StartLevelInternal is
// already in progress"). A switch to Vistara releases the level screen and shows the start screen; coming from a
// seasonal room it first takes the player back to the farm held behind the room (no load). A switch to SeasonRoom
// (MoveToSeasonalRoom) prepares the popups, releases the level screen, starts entering the remembered room (or the
// active room when none is remembered) without waiting, shows the farm scene, sends BackToSeasonRoomMessage when in-app
// messages run and raises GameModeChanged; once the room is shown it logs "seasonal_room_opened" with the given
// parameters (when there are any) and raises the placement "EnteredSeasonal".
//
// Main thread only. Must be owned by a std::shared_ptr: the level start holds one.

#include "app/GameModeScreens.h"

#include "analytics/AnalyticsParameter.h"
#include "framework/app/IMessenger.h"
#include "framework/core/Event.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "player/profile/ILivesGameManager.h"
#include "puzzle/plugins/GameMode.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/level/ApplicationShellServices.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
class PlacementCollection;
}

namespace Corvella::Story {
class InGameTutorialController;
}

namespace Corvella::App {

using Tillora::GameMode;
using Tillora::LevelType;

// What the game manager's seasonal room leg drives; each piece optional (a missing one skips its step).
struct SeasonRoomLeg {
    // Shows the room farm (the switch controller's SwitchToSeasonRoomFarmAsync); false when it failed.
    std::function<Task<bool>(const std::string& farmId)> EnterRoomAsync;
    // Takes the player back to the farm held behind the room.
    std::function<void()> ReturnFromRoom;
    // The seasonal rooms feature's active room; empty without one.
    std::function<std::string()> ActiveRoomFarm;
    std::function<void(const std::string& placement)> InvokePlacement;
    std::function<void(const std::string& name, const std::vector<Analytics::AnalyticsParameter>& parameters)> LogEvent;
    // The room scene's ForceEnableTaskIcons, when a play invitation interrupts the room.
    std::function<void()> ForceEnableTaskIcons;
};

class GameManager final : public Tillora::IGameManager,
                          public Popups::IGameManager,
                          public Tillora::ILivesGameManager,
                          public std::enable_shared_from_this<GameManager> {
public:
    static constexpr const char* StartInProgressError = "StartLevelInternal is already in progress";

    // Every argument is required (ArgumentNullException).
    GameManager(std::shared_ptr<IGameModeScreens> screens, std::shared_ptr<IMessenger> messenger,
                std::shared_ptr<Logging::ILogger> logger);

    GameMode CurrentGameMode() const override { return currentGameMode_; }
    GameMode PreviousGameMode() const override { return previousGameMode_; }
    bool IsDailyChaseActive() const override { return isDailyChaseActive_; }
    bool IsSagaActive() const override { return isSagaActive_; }
    // The loaded level screen, none outside a level.
    const std::shared_ptr<ILoadedWordGameScreen>& WordGame() const { return wordGame_; }
    // A level start is running.
    bool IsStartingLevel() const { return startLevelInProgress_; }

    // There is no loading circle to stop.
    void StopLoadingCircle() override {}

    // The lives logic, set by the scene set-up.
    Tillora::ILivesLogic* LivesLogic() override { return livesLogic_; }
    void SetLivesLogic(Tillora::ILivesLogic* logic) { livesLogic_ = logic; }

    // The level flow's switch: GameModeTransition without analytics parameters.
    void SwitchGameMode(GameMode mode, const Tillora::GameModeSwitch& flags) override;
    // The background change before the next level: no background choice is made yet, so it completes at once.
    Task<> ChangeBackgroundsAsync(CancellationToken cancellationToken) override;

    static constexpr const char* RoomOpenedEvent = "seasonal_room_opened";
    static constexpr const char* EnteredSeasonalPlacement = "EnteredSeasonal";

    void SetSeasonRoomLeg(SeasonRoomLeg leg) { seasonRoomLeg_ = std::move(leg); }

    // Remembers the room and the return flag, then switches to SeasonRoom (forced, in-app messages on).
    void MoveToSeasonalRoom(const std::string& farmId, bool isOpenFarmNavigationOnReturn,
                            const std::vector<Analytics::AnalyticsParameter>* eventParams);
    // The return flag given to the last MoveToSeasonalRoom (the room was entered from the navigation map).
    bool IsNeedToOpenFarmNavigation() const { return isNeedToOpenFarmNavigation_; }
    // The room remembered by the last MoveToSeasonalRoom; empty before one.
    const std::string& SeasonRoomToOpen() const { return seasonRoomFarm_; }
    // The last room entry (a completed task when none runs).
    const Task<>& SeasonRoomEntry() const { return seasonRoomEntry_; }
    // Among getting ready for a play invitation: the room's task icons come back while in a room.
    void PrepareGameForPVPInvitation();

    // The application has loaded: "LoginMessage", then the placement "AppLoaded" with a new funnel.
    void AppLoaded(Tillora::PlacementCollection& placements);
    void GameModeTransition(GameMode mode, bool force = false,
                            const std::vector<Analytics::AnalyticsParameter>* analyticsParameters = nullptr,
                            bool runInApps = true, bool isDailyChase = false, bool isSaga = false);

    // The running level start (a completed task when none runs).
    const Task<>& LevelStart() const { return levelStart_; }

    // (previous mode, new mode), once the new mode is shown.
    Event<GameMode, GameMode>& GameModeChanged() { return gameModeChanged_; }

    // The farm's in-game tutorial controller (held by the farm's task services; none before the game wires it).
    std::weak_ptr<Story::InGameTutorialController> VistaraInGameTutorialController;

private:
    static Task<> StartLevelInternal(std::shared_ptr<GameManager> self, GameMode previous);
    void StartLevel(GameMode previous);
    void RaiseChanged(GameMode previous, GameMode mode);
    void EnterSeasonRoom(GameMode previous, const std::vector<Analytics::AnalyticsParameter>* analyticsParameters,
                         bool runInApps);
    static Task<> EnterSeasonRoomInternal(std::shared_ptr<GameManager> self, std::string farmId,
                                          std::vector<Analytics::AnalyticsParameter> parameters);

    std::shared_ptr<IGameModeScreens> screens_;
    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<Logging::ILogger> logger_;
    GameMode currentGameMode_ = GameMode::None;
    GameMode previousGameMode_ = GameMode::None;
    bool isDailyChaseActive_ = false;
    bool isSagaActive_ = false;
    bool startLevelInProgress_ = false;
    std::shared_ptr<ILoadedWordGameScreen> wordGame_;
    Tillora::ILivesLogic* livesLogic_ = nullptr;
    Task<> levelStart_ = Task<>::CompletedTask();
    Event<GameMode, GameMode> gameModeChanged_;
    SeasonRoomLeg seasonRoomLeg_;
    std::string seasonRoomFarm_;
    bool isNeedToOpenFarmNavigation_ = false;
    Task<> seasonRoomEntry_ = Task<>::CompletedTask();
};

} // namespace Corvella::App
