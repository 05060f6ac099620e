#pragma once

// The farm switch controller of the scene, as the levels, the popups, the farm data, the task prices and the
// farm controller read it: the single owner of the farm scenes (the active farm, the seasonal room shown over
// it), the farm order and completion, and the start of a level. The switch controller implements it; while
// the game has none, the callers hold null and read "none". The farm controller's calls have defaults that
// do nothing (no farm completed, no next farm, no level started), so a switch controller that only reports
// the farms stays valid. Main thread only.

#include "framework/core/Task.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class IVistaraSwitchController {
public:
    virtual ~IVistaraSwitchController() = default;
    // The farm id (farm type) of the farm now active: a regular farm or a seasonal room; empty without one.
    virtual std::string CurrentFarmType() const = 0;
    // The farm type of the seasonal room scene; none while no seasonal room scene is loaded.
    virtual std::optional<std::string> SeasonalRoomFarmType() const = 0;
    // The shovels the player lacked for the task last chosen on the active farm; none without an active farm.
    virtual std::optional<std::int64_t> ActiveFarmShovelsNeed() const = 0;

    // --- what the farm controller calls ---

    // Runs the farm-complete story of the farm when it is complete.
    virtual void IsFarmCompleteStory(const std::string& farmType) { (void)farmType; }
    // The farm after this one is released by the configuration (the content limit lies beyond it).
    virtual bool IsNextFarmAvailableInConfig(const std::string& farmId) const {
        (void)farmId;
        return false;
    }
    // The farm has just been completed; true when the new-farm tutorial still has to run.
    virtual bool FarmCompleteHandler(const std::string& farmType) {
        (void)farmType;
        return false;
    }
    // The lobby's play: the out-of-lives popup, a level-start popup or the level at once.
    virtual void PlayGame(bool allowClosure) { (void)allowClosure; }
    // Into the word game with the application's game manager (the level backgrounds, then the game mode);
    // fails while another such switch runs.
    virtual Task<> SwitchToWordGame() { return Task<>::CompletedTask(); }
};

} // namespace Corvella::Tillora
