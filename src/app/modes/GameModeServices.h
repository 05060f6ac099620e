#pragma once

// What the game manager drives when it switches between the farm, a word-game level and a seasonal room. The
// game implements these over its scene, popup manager, farm switch controller, root and player; tests give
// recording fakes.

#include "analytics/AnalyticsParameter.h"
#include "framework/common/Funnel.h"
#include "framework/core/Task.h"
#include "puzzle/plugins/GameMode.h"
#include "puzzle/plugins/LevelType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::App::Modes {

using Tillora::GameMode;
using Tillora::LevelType;

// The loaded word-game screen's WordGame.
class IModeWordGame {
public:
    virtual ~IModeWordGame() = default;
    // The moves, out-of-moves and pre-game boosters data components go to the application root.
    virtual void RegisterControllers() = 0;
    // The hint controller takes this word game and initialises again.
    virtual void ReinitHintController() = 0;
    virtual void Activate() = 0;
    virtual void InitializeUIController() = 0;
    // The saga feature's level, without a life, HUD shown; not awaited.
    virtual void StartSagaLevel(std::int32_t level) = 0;
    // The next level when lives allow (true), else the out-of-lives popup (false).
    virtual bool OnMainScreenPlayClicked() = 0;
    virtual void ShowHud() = 0;
    virtual bool IsFirstLevel() const = 0;
    virtual bool IsLevelInProgress() const = 0;
    virtual std::int32_t PuzzleConfigId() const = 0;
    virtual std::string LevelId() const = 0;
};

// The scene objects and engine services of the modes.
class IGameModeScene {
public:
    virtual ~IGameModeScene() = default;
    // The farm scene root and the farm UI root together.
    virtual void SetVistaraActive(bool active) = 0;
    // The farm UI root exists and is active.
    virtual bool IsVistaraUIActive() const = 0;
    // The ads feature's banner, when the feature exists.
    virtual void ShowBanner() = 0;
    // "level_loading" once at volume 1.
    virtual void PlayLevelLoadingSound() = 0;
    virtual void UnloadUnusedAssets() = 0;
    // The farm UI controller's tasks-button indicator, when the controller exists.
    virtual void UpdateTasksButtonIndicator() = 0;
    // The farm HUD's bottom bar.
    virtual void ShowBottomBar(bool show) = 0;
    // The loading spinner's "on" or "off" variant, when the spinner exists.
    virtual void PlayLoadingCircle(bool on) = 0;
    virtual Task<> ShowPreLevelInterstitialsAsync(LevelType levelType) = 0;
    // Loads and instantiates the word-game screen under the UI canvas: `ready` gets its word game (none when
    // the instance has none), or `failed` the error when no screen can be made. Either runs once, later or at
    // once.
    virtual void LoadWordGame(std::function<void(std::shared_ptr<IModeWordGame>)> ready,
                              std::function<void(const std::string& error)> failed) = 0;
    // Forgets the word game and releases the screen's asset.
    virtual void ReleaseWordGame() = 0;
    // The saga feature's selected level.
    virtual std::int32_t SelectedSagaLevel() const = 0;
    // The story-script runner initialised and exited without animation.
    virtual void InitAndExitNovel() = 0;
    // The farm's running story: the running task finished and the closing script run.
    virtual void EndRunningFarmScript() = 0;
};

// The popup manager and the choices around it.
class IGameModePopups {
public:
    virtual ~IGameModePopups() = default;
    virtual bool Exists() const = 0;
    virtual void PrepareForGameMode(GameMode mode) = 0;
    virtual bool HasActivePopup() const = 0;
    virtual void OpenPopup(std::int32_t popupId) = 0;
    // Closes the topmost popup when it allows closing by the back key.
    virtual void CloseActivePopup() = 0;
    virtual void ForceCloseAllPopups() = 0;
    // The choices popup's cancel action, when it is loaded.
    virtual void CancelChoicesPopup() = 0;
    // The change-choice controller's running re-choice, when there is one.
    virtual void CancelReChoice() = 0;
};

// The farm switch controller and the seasonal rooms.
class IGameModeFarms {
public:
    virtual ~IGameModeFarms() = default;
    virtual bool Exists() const = 0;
    // To the player's current farm; a load failure is thrown.
    virtual Task<> SwitchFarmsAsync() = 0;
    // To the seasonal room of the farm id (the farm before the room for an empty id); false when no farm came.
    virtual Task<bool> SwitchToSeasonRoomFarmAsync(const std::string& farmId) = 0;
    virtual bool HasActiveFarm() const = 0;
    // Due tutorials, then the farm flow.
    virtual void ReturnToPlayVistara() = 0;
    virtual void TutorialCheckRun() = 0;
    // The seasonal rooms feature's current room; empty without one.
    virtual std::string CurrentSeasonalRoomFarm() const = 0;
    // The seasonal room controller shows its task icons again.
    virtual void ForceEnableTaskIcons() = 0;
};

// The application root, the placements, analytics and the player as the modes use them.
class IGameModeApp {
public:
    virtual ~IGameModeApp() = default;
    // Invokes a placement with an optional integer parameter and a funnel.
    virtual void InvokePlacement(const std::string& name, std::optional<std::int32_t> parameter,
                                 std::shared_ptr<const Funnel> funnel) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Analytics::AnalyticsParameter>& parameters) = 0;
    // "GDPR_accepted" with the loading funnel and "deep_link" = "".
    virtual void LogPrivacyAccepted() = 0;
    virtual std::string GameFunnelId() const = 0;
    // The analytics providers refresh the player's data.
    virtual void UpdateAnalyticsPlayerData() = 0;
    // One LivesUnlimited item of the largest amount, sender "GameManager", flags Cheat, popup 0.
    virtual void GrantUnlimitedLives() = 0;
    virtual bool IsTaskTutorialRequired() const = 0;
    virtual std::int32_t LastWonLevel() const = 0;
    virtual std::int32_t CompletedTaskCount() const = 0;
    virtual bool IsFirstRun() const = 0;
    virtual std::string DifficultyGroup() const = 0;
    virtual void SetHasNextLevelButton(bool value) = 0;
    virtual void DeleteSave() = 0;
    // Today's date (midnight, UTC) as the first-day launch, and the root's IsFirstRun.
    virtual void MarkFirstRunStarted() = 0;
    virtual void AcceptToSVersion(std::int32_t version) = 0;
    // The system browser.
    virtual void OpenUrl(const std::string& url) = 0;
};

} // namespace Corvella::App::Modes
