#pragma once

// What the farm switch controller uses of the game around it. The application root fills it from the services
// it composes; a missing function or service means "the game has none" and the controller skips that step
// (documented per member).

#include "farm/data/ContentController.h"
#include "farm/data/IFarmDataSet.h"
#include "farm/loading/FarmLoader.h"

#include "account/LocalizationFeature.h"
#include "analytics/IAnalyticsProvider.h"
#include "features/segments/ISegmentQuery.h"
#include "puzzle/plugins/GameMode.h"
#include "ui/popups/PopupID.h"
#include "wordgame/level/ApplicationShellServices.h"

#include "framework/app/IMessenger.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Engine {
class GameObject;
}

namespace Corvella::Story {
class TutorialDataHolder;
}

namespace Corvella::Tillora {

class FarmCameraSettings;

// The shared loading screen as a farm switch uses it.
class ISwitchLoadingScreen {
public:
    virtual ~ISwitchLoadingScreen() = default;
    // Shows the screen without faked progress; does not wait for its fade.
    virtual void ShowLoadingScreen() = 0;
    // Turns the screen off.
    virtual void HideLoadingScreen() = 0;
    // The progress receiver of a farm load behind the screen.
    virtual std::shared_ptr<FloatProgress> Progress() = 0;
};

// What opening a level-start popup is handed (the popup's in-data is built from it).
struct LevelStartPopupRequest {
    Popups::PopupID Id = Popups::PopupID::none;
    // The screen the popup is opened from (Lobby = 1).
    std::int32_t ScreenSource = 1;
    bool AllowClosure = true;
    // play_game_pboosters: the next level and the saga flag.
    std::int32_t NextLevel = 1;
    bool IsSagaMode = false;
    // start_game: the game mode of the next level.
    GameMode NextLevelGameMode = GameMode::Word;
    // The name of the popup event data.
    std::string EventName;
};

// The popups a farm switch and the level start open.
class ISwitchPopups {
public:
    virtual ~ISwitchPopups() = default;
    virtual void ForceCloseAllPopups() = 0;
    // Popup download_content_popup (79).
    virtual void ShowDownloadContentPopup() = 0;
    // The message popup with one button.
    virtual void ShowMessagePopup(const std::string& header, const std::string& text, const std::string& button) = 0;
    // The popup has a registered view to open.
    virtual bool IsPopupRegistered(Popups::PopupID id) const = 0;
    // Opens a level-start or out-of-lives popup, closable as the request says.
    virtual void ShowLevelStartPopup(const LevelStartPopupRequest& request) = 0;
    // The message "Levels are being downloaded." of a next level that is not on the device.
    virtual void ShowNextLevelLoadingErrorPopup() = 0;
};

struct VistaraSwitchServices {
    // Required (ArgumentNullException): the farm data set and the farm loader.
    std::shared_ptr<IFarmDataSet> Farms;
    std::shared_ptr<IFarmLoader> Loader;
    std::shared_ptr<Logging::ILogger> Logger;
    // The current farm's locations; none: nothing is handed over.
    std::shared_ptr<ContentController> Content;
    std::shared_ptr<ISwitchLoadingScreen> LoadingScreen;
    std::shared_ptr<ISwitchPopups> Popups;
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    // FarmOpenedMessage and PlayButtonMessage go here; none: the default messenger.
    std::shared_ptr<IMessenger> Messenger;
    std::shared_ptr<LocalizationFeature> Localization;
    // The localized text of a key, or the fallback; none: the fallback.
    std::function<std::string(const std::string& key, const std::string& fallback)> Localize;
    // The frame clock (engine seconds) the loading-screen valve ticks on; none: the valve never ticks.
    std::function<float()> EngineTime;
    // Time-outs of the switches are counted on it; none: no time-out.
    std::shared_ptr<IUpdateProvider> UpdateProvider;
    // A cancellable real-time wait (the transition effect's 1.7 s); none: no wait.
    std::function<Task<>(std::chrono::milliseconds, CancellationToken)> Delay;

    // --- the player ---
    std::function<std::string()> CurrentFarm;
    std::function<void(const std::string&)> SetCurrentFarm;
    std::function<void(const std::string&)> MarkFarmVisited;
    std::function<void(const std::string&)> SetLastFarmVisitDate;
    std::function<bool(const std::string&)> IsFarmCompleted;
    std::function<std::int32_t()> LastLevelWon;
    std::function<bool(const std::string&)> DidUserWatchTutorial;
    // The location (group) of the player's last task status on the farm; empty without one.
    std::function<std::string(const std::string&)> LastTaskGroupForFarm;
    // The task of the player's last task status on the farm; empty without one.
    std::function<std::string(const std::string&)> LastTaskForFarm;

    // --- task rules and the content limit ---
    std::function<std::int32_t(const std::string&)> CompletedTasksCountForFarm;
    // Marks the farm completed (raising the new-farm event once); false when it already was.
    std::function<bool(TasksInfoData&, const std::string&)> MarkFarmAsCompleted;
    // Indexes task data that was not indexed yet.
    std::function<void(TasksInfoData&)> InitializeTaskData;
    // The farm id of the content limit; none without a content-availability feature.
    std::function<std::optional<std::string>()> ContentLimitFarm;
    // The feature exists, is initialised and enabled, and the player is not out of content.
    std::function<bool()> HasContentLeft;

    // --- configuration and segments ---
    // A configuration text, or the given default.
    std::function<std::string(const std::string& key, const std::string& fallback)> ConfigValue;
    std::function<std::shared_ptr<const Segments::ISegmentQuery>()> Segments;

    // --- the farm around the active farm ---
    std::function<void(std::shared_ptr<Story::TutorialDataHolder>)> SetTutorials;
    // A farm becomes the active one (its locations and tutorials handed on, its controller not initialised
    // yet), or null: every farm was released. None: nobody is told.
    std::function<void(const std::shared_ptr<IFarmLoadResult>&)> FarmActivated;
    // Runs a named tutorial script of the farm; false when it did not start.
    std::function<bool(const std::string&)> RunTutorial;
    std::function<void(std::shared_ptr<FarmCameraSettings>)> SetCameraSettings;
    // Runs a one-line story script under a name.
    std::function<void(const std::string& script, const std::string& name)> RunScript;
    std::function<void()> UpdateTasksButtonIndicator;
    // The room's lobby and level music (ids 49 and 50); none: no music.
    std::function<Task<>(const FarmDataPtr&, CancellationToken)> LoadSeasonalMusicAsync;
    std::function<void()> ReleaseSeasonalMusic;
    // Initialises the room tasks of the room scene component of the object; false when it has none.
    std::function<bool(Engine::GameObject&)> InitializeSeasonRoom;

    // --- the game manager and the level start ---
    std::function<IGameManager*()> GameManager;
    // The game manager's level background change and saga background preload, awaited before a switch into
    // the word game; none: nothing to wait for.
    std::function<Task<>(IGameManager&)> LevelBackgroundChangeAsync;
    std::function<Task<>(IGameManager&)> SagaBackgroundPreloadAsync;
    // The lives logic's answer; none without lives logic.
    std::function<std::optional<bool>()> CanPlay;
    // A saved in-progress main level exists.
    std::function<bool()> HasSavedMainLevel;
    std::function<bool()> IsPreGameBoostersReady;
    std::function<void()> ActivateUnlimitedPregameBoosters;
    std::function<bool()> IsNextLevelLoaded;
    std::function<void()> RetryNextLevelDownloading;
    // A fresh game funnel id for the coming level.
    std::function<void()> NewGameFunnel;
    std::function<void(std::int32_t code, const std::string& message)> LogErrorEvent;
};

} // namespace Corvella::Tillora
