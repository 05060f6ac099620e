#pragma once

// What the farm popups reach of the game outside the popup framework's own services (PopupEnvironment), each
// piece injected; a missing piece skips the step that would use it. The layouts hand the composition's source
// to every popup, which asks it again at each showing. Main thread only.

#include "farm/loading/FarmBackgroundLoader.h"

#include "rewards/SeasonalRoomsFeature.h"

#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct FarmPopupsServices {
    // The next word-game level is loaded and can start.
    std::function<bool()> IsNextLevelLoaded;
    // Starts the next level from the farm.
    std::function<void()> PlayLevelFromFarm;
    // Starts the download of the next level again.
    std::function<void()> StartLevelDownload;

    // The address that remote images are relative to, and the player's current farm id.
    std::function<std::string()> AssetsAddress;
    std::function<std::string()> CurrentFarmId;

    // The content download: the background loader of the farm's content; the lobby drops its opening screen;
    // a one-line story script runs; the lobby HUD is shown or hidden; the player's current farm is loaded and set
    // up in the scene (fails with the load's error).
    std::shared_ptr<FarmBackgroundLoader> BackgroundLoader;
    std::function<void()> DropOpeningScreen;
    std::function<void(const std::string& line)> RunStoryLine;
    std::function<void(bool shown)> SetLobbyHudShown;
    std::function<Task<>()> LoadAndInstantiateFarm;

    // The farm map: the regular farms' types in the farm data's order, the active farm's type, the switch to a
    // farm; the player's current farm has available unfinished tasks, is marked completed; its farm data says it
    // is developed; a next farm is configured.
    std::function<std::vector<std::string>()> FarmTypes;
    std::function<std::string()> ActiveFarmType;
    std::function<void(const std::string& farmType)> SwitchFarms;
    std::function<bool(const std::string& farm)> HasAvailableTasks;
    std::function<bool(const std::string& farm)> IsFarmMarkedCompleted;
    std::function<bool(const std::string& farm)> IsFarmDeveloped;
    std::function<bool()> IsNextFarmAvailableInConfig;
    // The seasonal rooms: the seasonal farms' types of the farm data, the feature's rooms, and whether the
    // player completed a farm or has tasks in it.
    std::function<std::vector<std::string>()> SeasonalFarmTypes;
    std::shared_ptr<const SeasonalRoomsFeature> SeasonalRooms;
    std::function<bool(const std::string& farm)> DidCompleteOrHasTasksForFarm;

    std::shared_ptr<Logging::ILogger> Logger;
};

} // namespace Corvella::Tillora
