#pragma once

// The placement listeners that complete a finished farm and preload the next one. At "AppLoaded" and
// "LocationCompleted" a GoToNextFarmAction is queued last (priority −2147483648): when the active farm is
// developed it tracks the farm's progress, which marks a fully done farm completed once the next farm is
// released. At "TaskCompleted", a player of "switch_next_farm_without_loading_segments" whose last task lies
// among the last five locations of the current farm starts preloading the next farm's content.

#include "farm/scene/switching/VistaraSwitchController.h"

#include "placements/PlacementAction.h"
#include "placements/PlacementCollection.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class GoToNextFarmAction final : public PlacementAction {
public:
    static constexpr std::int32_t Priority = std::numeric_limits<std::int32_t>::min();
    static constexpr std::size_t LastLocationsForPreload = 5;

    // The switch controller; none while the game has none (then the listeners do nothing).
    using ControllerAccess = std::function<std::shared_ptr<VistaraSwitchController>()>;

    GoToNextFarmAction(std::shared_ptr<Placement> placement, FunnelPtr funnel, ControllerAccess controller)
        : PlacementAction(std::move(placement), std::move(funnel)), controller_(std::move(controller)) {}

    // `lastTaskGroupForFarm` answers the group (location) of the player's last task status on a farm.
    static void RegisterPlacements(PlacementCollection& placements, ControllerAccess controller,
                                   std::function<std::string(const std::string&)> lastTaskGroupForFarm);

    // Completes at once.
    Task<> InvokeAsync(CancellationToken cancellationToken) override;

private:
    ControllerAccess controller_;
};

} // namespace Corvella::Tillora
