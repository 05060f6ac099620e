#pragma once

// What the farm controller reaches of the rest of the game, each piece optional unless noted: the player,
// the task rules and prices, the farm's locations and data, the placements, the messenger and analytics, the
// game mode and the switch controller, the tutorials, the lobby's HUD, the popups, the level start, the
// save, the engine preferences and the clock. The game composes one for every farm controller (tests fill
// it with fakes). Main thread only.

#include "farm/camera/CameraSeams.h"
#include "farm/data/TasksInfoData.h"
#include "farm/data/VistaraContentAvailabilityFeature.h"
#include "farm/scene/choices/ChoicePopupAction.h"
#include "tasks/lobby/IVistaraUIController.h"
#include "tasks/rules/ChoiceSelectionMode.h"

#include "puzzle/plugins/GameMode.h"

#include "framework/core/Clock.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella {
class IMessenger;
}
namespace Corvella::Analytics {
class IAnalyticsProvider;
}
namespace Corvella::Audio {
class IGameManager;
}
namespace Corvella::Story {
class ITutorialController;
class InGameTutorialController;
} // namespace Corvella::Story

namespace Corvella::Tillora {

class ContentController;
class IFarmDataSet;
class IVistaraSwitchController;
class PlacementCollection;
class Player;
class TaskRules;
class TasksUtility;

struct FarmControllerPopups {
    // Closes every open popup.
    std::function<void()> CloseAll;
    // Opens a popup by id without in-data, closable, with popup event data of that name, from the place.
    std::function<void(std::int32_t popupId, const std::string& eventName, const std::string& triggerPlace)> Open;
    // The message popup: header, text, button.
    std::function<void(const std::string& header, const std::string& text, const std::string& button)> ShowMessage;
    // The next level's loading-error popup.
    std::function<void()> ShowLevelLoadingError;
};

struct FarmControllerServices {
    // Required.
    std::shared_ptr<Logging::ILogger> Logger;
    std::function<Player*()> PlayerProfile;
    // Required: the task rules and the task prices.
    TaskRules* Rules = nullptr;
    const TasksUtility* Costs = nullptr;
    // The current farm's scene locations and location data.
    ContentController* Content = nullptr;
    std::function<const IFarmDataSet*()> FarmData;
    // The content limit (the content-availability feature's state; its default limit when empty) and whether
    // the player is out of content.
    std::function<VistaraContentAvailabilityInfo()> ContentState;
    std::function<bool()> IsOutOfContent;
    PlacementCollection* Placements = nullptr;
    std::shared_ptr<IMessenger> Messenger;
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    std::function<std::shared_ptr<Audio::IGameManager>()> GameManager;
    std::function<std::shared_ptr<IVistaraSwitchController>()> SwitchController;
    std::function<Story::ITutorialController*()> Tutorials;
    // The farm's in-game tutorials (missing: none are known).
    std::function<Story::InGameTutorialController*()> InGameTutorials;
    std::function<IVistaraUIController*()> UIController;
    std::function<IUIVistaraHUD*()> Hud;
    FarmControllerPopups Popups;
    // What the choices popup action of a task with choices reads (the design points feature, the open popups).
    ChoicePopupActionServices ChoicePopup;
    // Takes the place of queueing that action when set (mode, related choice id).
    std::function<void(const TasksInfoData::TaskPtr& task, ChoiceSelectionMode mode, std::int32_t relatedChoiceId)>
        ShowChoicesPopup;
    // Switches the farm camera's pinch gestures on or off.
    std::function<void(bool on)> SetPinchOn;
    // Ends the story player when one runs.
    std::function<void()> ExitStory;
    // A popup is on the screen (a farm story waits until none is); missing: none is.
    std::function<bool()> IsPopupShown;

    // The first level: downloaded, the restarted download, an error event (code, text).
    std::function<bool()> IsNextLevelDownloaded;
    std::function<void()> RestartLevelDownload;
    std::function<void(std::int32_t code, const std::string& text)> ReportError;
    // The player is in a segment of the segment list under the configuration key.
    std::function<bool(const std::string& configKey)> InSegmentsOf;
    // A puzzle-adventure campaign is running and not finished.
    std::function<bool()> IsPuzzleAdventureRunning;
    // The game manager's level background change, awaited before the game mode goes to Word.
    std::function<Task<>()> ChangeLevelBackground;
    // Switches the game mode to Word (not forced, in-app messages run).
    std::function<void()> SwitchToWordMode;

    // The local save (stamping the save time or not) and the cloud push.
    std::function<void(bool stampTime)> SaveLocal;
    std::function<void()> PushCloud;
    std::function<void(const std::string& key, float value)> SetPreferenceFloat;
    std::shared_ptr<IClock> Clock;
    // Calls the action once the seconds have passed (game time).
    std::function<void(float seconds, std::function<void()> action)> CallAfter;
    // The application's loading funnel id.
    std::function<std::string()> LoadingFunnelId;
};

} // namespace Corvella::Tillora
