#pragma once

// The farm switch controller of the scene, as the levels, the popups, the farm data and the task prices read
// it: the single owner of the farm scenes (the active farm, the seasonal room shown over it). The farm
// controller implements it; while the game has none, the callers hold null and read "none".
// Main thread only.

#include <cstdint>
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
};

} // namespace Corvella::Tillora
