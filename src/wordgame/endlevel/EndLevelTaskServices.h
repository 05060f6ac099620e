#pragma once

// What the level-completed popup's task area reaches beyond the lobby's task hooks: the farm's loaded
// locations, the rewarded-video check, the out-of-shovels offer, the task rules' permission and the seasonal
// rooms' icons, the puzzle adventure's entry card. Each hook may be empty, which reads as "none", "false" or "nothing
// happens". The game composes one set; tests fill it with fakes. Main thread only.

#include "events/IBrillianceProgress.h"
#include "tasks/lobby/LobbyServices.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Engine {
class GameObject;
}

namespace Corvella::Tillora {

struct EndLevelTaskServices {
    using TaskPtr = LobbyServices::TaskPtr;

    // The player, the task prices, the active farm's tasks, the lobby HUD, the seasonal-room move.
    std::shared_ptr<const LobbyServices> Lobby;

    // The ids of the current farm's loaded locations (ContentController); none while nothing is loaded.
    std::function<std::optional<std::vector<std::string>>()> LoadedLocationIds;
    // The locationId of the current farm's first location; empty when it has none.
    std::function<std::string()> FirstLocationId;
    // TasksUtility.IsAbleToShowTasksInLevelCompletePopup; empty reads as true.
    std::function<bool()> IsAbleToShowTasksInLevelCompletePopup;
    // TasksUtility.CheckIfUserHaveFarmTasksStatuses(farm id).
    std::function<bool(const std::string& farmId)> HasFarmTaskStatuses;
    // AdsFeature.CanShowRewardedVideo(placement).
    std::function<bool(const std::string& placement)> CanShowRewardedVideo;
    // SeasonalRoomsFeature.GetSeasonalRoomItemByFarmId: the room's smallIconUrl; none when no room is found.
    std::function<std::optional<std::string>(const std::string& farmId)> SeasonalRoomSmallIconUrl;
    // Opens `out_of_shovels` for the level-completed placement; `closed` gets PlayNextLevelSelected.
    std::function<void(std::function<void(bool playNextLevelSelected)> closed)> ShowOutOfShovels;

    // The puzzle adventure (running, with its current campaign going on); null: none runs.
    std::shared_ptr<IPuzzleAdventure> PuzzleAdventure;
    // The adventure's entry card (TodoPuzzleItemController): it can be offered now; empty reads as false.
    std::function<bool()> IsAbleToShowPuzzleTaskItem;
    // Gives the entry card the popup's next-level exit (its NextLevelCallback, run when the player chooses the
    // next level from the out-of-shovels offer).
    std::function<void(std::function<void()> nextLevelCallback)> SetPuzzleNextLevelCallback;
    // The entry card's own press (the adventure's offer of its next piece).
    std::function<void()> PressPuzzleTaskItem;
    // Draws the entry card (its node) each time it shows.
    std::function<void(Engine::GameObject& card)> ShowPuzzleTaskItem;
};

} // namespace Corvella::Tillora
