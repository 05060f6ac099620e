#pragma once

// What the lobby's views reach of the rest of the game, each piece optional (an empty one skips its step, or
// reads as "none", "false" or "nothing happens"): the messenger, analytics and the log, the player, the
// tutorials, the remote configuration and segments, the farm camera, the placement queue, the popups, the
// network state, the farm switch controller, the task prices, the gifts and tile-style counters, and for the
// task views the active farm (its next tasks, its purchases, its current location), the current location's
// download state, the story and game mode, the task videos, the seasonal rooms and the HUD's hooks. The game
// composes one set for all lobby views; tests fill it with fakes. Main thread only.

#include "farm/data/FarmData_SO.h"
#include "farm/data/TasksInfoData.h"
#include "player/record/TaskStatus.h"
#include "tasks/model/TaskInfo.h"

#include "puzzle/plugins/GameMode.h"
#include "ui/popups/PopupEventData.h"
#include "ui/popups/PopupID.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include "framework/common/IntProgress.h"
#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Analytics {
class IAnalyticsProvider;
}
namespace Corvella::Story {
class ITutorialController;
}

namespace Corvella {
class IMessenger;
}

namespace Corvella::Tillora {

class IFarmDataSet;
class IRewardedVideoAds;
class PinchZoom;
class PlacementCollection;
class Player;
class TasksUtility;
class VistaraSwitchController;
class GiftsFeature;
namespace Presentation {
class TileFeature;
}

struct LobbyPopups {
    // Opens a popup (closing allowed) with its analytics description; false when it could not be shown.
    std::function<bool(Popups::PopupID id, Popups::PopupEventDataPtr eventData)> Show;
    // The number of open popups, and whether the popup is among them.
    std::function<std::int32_t()> ActiveCount;
    std::function<bool(Popups::PopupID id)> IsActive;
    // Whether the popup's object is loaded.
    std::function<bool(Popups::PopupID id)> IsLoaded;
    // Hides an open popup (as a cancel or not); `closed` (may be empty) runs once it has closed.
    std::function<void(Popups::PopupID id, bool cancelled, std::function<void()> closed)> Hide;
    std::function<void()> ForceCloseAll;
};

// The farms as the lobby sees them: the current and active farm, the farm list and its order, progress and
// completion, and entering a farm. The game answers from the switch controller, the farm controller and the
// player.
struct LobbyFarms {
    // The player's current farm id.
    std::function<std::string()> CurrentFarm;
    // The active farm's data (null without an active farm).
    std::function<FarmDataPtr()> ActiveFarmData;
    // The active farm's tasks of the statuses (empty function: no active farm).
    std::function<std::vector<std::shared_ptr<TaskInfo>>(const std::vector<TaskStatus>& statuses)> TaskInfos;
    // Lets the active farm track its progress; true when that started the farm-complete tutorial.
    std::function<bool()> TrackProgress;
    // Marks the farm completed when its completed tasks reach its task count.
    std::function<void(const std::string& farm)> IsFarmCompleteStory;
    // A re-choice is open on the farm.
    std::function<bool()> RechoiceOpen;
    // The farms of the game, regular farms first, then the seasonal rooms.
    std::function<std::vector<FarmDataPtr>()> Farms;
    // The farm where released content ends (empty: none).
    std::function<std::string()> ContentLimitFarm;
    std::function<bool(const std::string& conditionFarm)> CheckFarmReady;
    std::function<float(const std::string& farm)> FarmTasksProgress;
    std::function<std::int32_t(const std::string& farm)> CompletedTasksCount;
    std::function<std::int32_t(const std::string& farm)> TasksCount;
    std::function<std::optional<std::string>(const std::string& farm)> PrevFarm;
    std::function<std::optional<std::string>(const std::string& farm)> NextFarm;
    std::function<bool(const std::string& farm)> IsNextFarmAvailableInConfig;
    // Closes every popup and switches to the farm behind the loading screen.
    std::function<void(const std::string& farm)> SwitchFarm;
    // Calls `loaded` each time the farm loader has completed a load, until the subscription is disposed.
    std::function<EventSubscription(std::function<void()> loaded)> SubscribeFarmLoaded;
};

struct LobbyServices {
    std::shared_ptr<IMessenger> Messenger;
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    std::shared_ptr<Logging::ILogger> Logger;
    std::function<Player*()> PlayerProfile;
    std::function<Story::ITutorialController*()> Tutorials;
    // A remote configuration value as text (empty when it is not set).
    std::function<std::string(const std::string& key)> ConfigValue;
    // The player is in one of the segments of a comma-separated id list.
    std::function<bool(const std::string& segmentIds)> InSegments;
    std::function<PinchZoom*()> Camera;
    // The placement queue is busy (initialising, or actions queued or running).
    std::function<bool()> PlacementsBusy;
    LobbyPopups Popups;
    // The device has a network connection.
    std::function<bool()> IsOnline;
    std::function<VistaraSwitchController*()> SwitchController;
    const TasksUtility* Costs = nullptr;
    std::function<GiftsFeature*()> Gifts;
    std::function<Presentation::TileFeature*()> TileStyles;
    LobbyFarms Farms;
    // A localized text by key, with its default.
    std::function<std::string(const std::string& key, const std::string& fallback)> Localize;

    // --- the task views: the task button, the task rows, the task buttons over the farm and the task tab ---
    using TaskPtr = TasksInfoData::TaskPtr;
    std::function<const IFarmDataSet*()> FarmData;

    // --- the active farm (the switch controller's active farm controller) ---
    std::function<bool()> HasActiveFarm;
    // FarmController.GetTaskInfos(statuses, showNoMoreTasks).
    std::function<std::vector<TaskPtr>(const std::vector<TaskStatus>& statuses, bool showNoMoreTasks)> GetTaskInfos;
    // FarmController.GetNextTasks: opens the farm's next tasks when it has none.
    std::function<void()> GetNextTasks;
    // FarmController.UserSelectedCompleteTaskInExchangeForShovels / UserSelectedCompleteTaskForWatchingVideo.
    std::function<void(const TaskPtr& task, const std::string& sender)> BuyWithShovels;
    std::function<void(const TaskPtr& task, const std::string& sender)> BuyWithVideo;
    // FarmController.TutorialCheckRun.
    std::function<void()> TutorialCheckRun;
    // The farm type of the active farm ("Venice", ...); empty without one.
    std::function<std::string()> ActiveFarmType;
    // The scene object of the active farm's current location (FarmController.GetLocationByID of the current
    // task group); null without one.
    std::function<Engine::GameObject*()> CurrentLocationObject;
    // The main camera: a world point on the screen, and the camera's size in pixels.
    std::function<Engine::Vector3(Engine::Vector3 world)> WorldToScreenPoint;
    std::function<Engine::Vector2()> CameraPixelSize;
    // The lobby's play: nothing while the re-choice blocker is active; the next level, or its loading error.
    std::function<void()> PlayNextLevel;
    // The current location's progress: its completed tasks (FarmController.GetLocationProgress(location, true,
    // true)); none without a known current location.
    std::function<std::optional<std::int32_t>()> CurrentLocationCompletedTasks;

    // --- content, story, screens ---
    // ContentController.IsNeedDownloadingLocation.
    std::function<bool()> IsNeedDownloadingLocation;
    // LoadMissingContentController: the current task's location is in the scene; empty: no location loader.
    std::function<bool()> IsCurrentLocationLoaded;
    // Starts the missing-content download with its progress popup (the loader's retry counter reset).
    std::function<void()> DownloadMissingContent;
    std::function<bool()> IsStoryRunning;
    std::function<GameMode()> CurrentGameMode;
    std::function<std::vector<Popups::PopupID>()> OpenPopups;
    // The in-level tutorial controller runs the tutorial of the name.
    std::function<bool(const std::string& name)> IsTutorialRunning;
    // The tutorial of the name must still run for the player.
    std::function<bool(const std::string& name)> IsTutorialRequired;

    // GameManager.MoveToSeasonalRoom for the seasonal farm id (no navigation popup on return).
    std::function<void(const std::string& farmId)> MoveToSeasonalRoom;

    // --- videos, seasonal rooms, segments ---
    // TasksRvCostFeature: CanShowVideoForTask, IsRvOptionAvailable, GetRvProgress, UpdateRvWatched (true when
    // the goal is reached), CanClaimCompletedTask, each by task name.
    std::function<bool(const std::string& taskName)> CanShowVideoForTask;
    std::function<bool(const std::string& taskName)> IsRvOptionAvailable;
    std::function<IntProgress(const std::string& taskName)> GetRvProgress;
    std::function<bool(const std::string& taskName)> UpdateRvWatched;
    std::function<bool(const std::string& taskName)> CanClaimCompletedTask;
    // The rewarded videos; null: none can be shown.
    std::shared_ptr<IRewardedVideoAds> Ads;
    // The ads-not-ready message popup.
    std::function<void()> ShowAdsNotReady;
    // The seasonal rooms feature knows a room for the farm id.
    std::function<bool(const std::string& farmId)> HasSeasonalRoomFor;
    // A seasonal room still has tasks to play (IsHaveTasksInSeasonalRooms).
    std::function<bool()> HasTasksInSeasonalRooms;
    // The player is in a segment of the comma-separated list under the configuration key.
    std::function<bool(const std::string& configKey)> InSegmentsOf;

    // Follows the farm camera's player-made moves (the farm camera's changed-camera event).
    std::function<EventSubscription(std::function<void()> moved)> SubscribeCameraMoved;
    // Follows the game manager's switches of the game mode.
    std::function<EventSubscription(std::function<void()> switched)> SubscribeGameModeChanged;
    // UIVistaraHUD.HideSequence: the lobby HUD makes way for a task that starts.
    std::function<void()> HideSequence;

    // --- flow ---
    // The placement queue the task views add their actions to.
    PlacementCollection* Placements = nullptr;
    // VistaraSwitchController.IsNextFarmAvailableInConfig(farm id).
    std::function<bool(const std::string& farmId)> IsNextFarmAvailableInConfig;
    // VistaraSwitchController.SwitchFarmsAsync(farm id), not awaited.
    std::function<void(const std::string& farmId)> SwitchFarms;
    // UIVistaraHUD.SetSelectTaskState(on): the lobby panels hidden while a task is picked.
    std::function<void(bool on)> SetSelectTaskState;
    // The lobby's own task rows are open: the player is picking a task there (empty: the lobby has no rows).
    std::function<bool()> TaskRowsOpen;
    // UIVistaraHUD.SetTaskTabLobbyIconsState(on): the lobby's task-tab panels faded in or out.
    std::function<void(bool on)> SetTaskTabLobbyIconsState;
    // UIVistaraHUD.EnableCenteredLevelButtonLayout(centred).
    std::function<void(bool centred)> EnableCenteredLevelButtonLayout;

    // --- helpers over the hooks ---
    Player* PlayerOrNull() const { return PlayerProfile ? PlayerProfile() : nullptr; }
    bool ActiveFarm() const { return HasActiveFarm && HasActiveFarm(); }
    // The shovel price of the task from the cost table (the task's own `shovels` without prices).
    std::int32_t ShovelCost(const TaskInfo* task) const;
    // Up to `max` available, uncompleted statuses of the current farm.
    std::vector<TaskStatus> AvailableStatuses(std::int32_t max) const;
    std::vector<TaskPtr> TaskInfos(const std::vector<TaskStatus>& statuses, bool showNoMoreTasks) const {
        return ActiveFarm() && GetTaskInfos ? GetTaskInfos(statuses, showNoMoreTasks) : std::vector<TaskPtr>{};
    }
    // No story runs, the farm screen is shown, and no popup is open but the task-complete popup.
    bool FarmScreenFree() const {
        if ((IsStoryRunning && IsStoryRunning()) || Mode() != GameMode::Vistara) {
            return false;
        }
        const std::vector<Popups::PopupID> open = OpenPopups ? OpenPopups() : std::vector<Popups::PopupID>{};
        return open.empty() || (open.size() == 1 && open.front() == Popups::PopupID::task_complete);
    }
    // The player has an active seasonal room on the farm screen that the seasonal rooms feature knows.
    bool SeasonalRoomActive() const;
    std::string Text(const std::string& key, const std::string& fallback) const {
        return Localize ? Localize(key, fallback) : fallback;
    }
    std::string Config(const std::string& key) const { return ConfigValue ? ConfigValue(key) : std::string(); }
    bool Has(const std::function<bool(const std::string&)>& hook, const std::string& name) const {
        return hook && hook(name);
    }
    // The first open task of the current farm when its location is loaded; null otherwise.
    TaskPtr NextOpenTask() const {
        const std::vector<TaskStatus> statuses = AvailableStatuses(1);
        if (statuses.empty() || NeedsDownloading()) {
            return nullptr;
        }
        const std::vector<TaskPtr> tasks = TaskInfos(statuses, false);
        return tasks.empty() ? nullptr : tasks.front();
    }
    GameMode Mode() const { return CurrentGameMode ? CurrentGameMode() : GameMode::None; }
    bool NeedsDownloading() const { return IsNeedDownloadingLocation && IsNeedDownloadingLocation(); }
    bool Busy() const;
};

} // namespace Corvella::Tillora
