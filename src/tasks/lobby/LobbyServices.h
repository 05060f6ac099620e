#pragma once

// What the lobby's views reach of the rest of the game, each piece optional (an empty one skips its step):
// the messenger, analytics and the log, the player, the tutorials, the remote configuration and segments, the
// farm camera, the placement queue, the popups, the network state, the farm switch controller, the task
// prices and the gifts and tile-style counters. The game composes one; tests fill it with fakes. Main
// thread only.

#include "farm/data/FarmData_SO.h"
#include "player/record/TaskStatus.h"
#include "tasks/model/TaskInfo.h"

#include "ui/popups/PopupEventData.h"
#include "ui/popups/PopupID.h"

#include "framework/app/IMessenger.h"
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

namespace Corvella::Tillora {

class Player;
class PinchZoom;
class VistaraSwitchController;
class TasksUtility;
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
};

} // namespace Corvella::Tillora
