#pragma once

// The first visit of a newly opened seasonal room: at "TaskCompleted", a seasonal room that is active, not
// completed, not shown to the player before and without task statuses of the player is marked shown and one
// OpenSeasonalViewAction is queued at the lowest priority, so that it runs after every other queued action; it
// moves the game to that room. Main thread only.

#include "placements/PlacementAction.h"
#include "placements/PlacementCollection.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct OpenSeasonalViewServices {
    // The player's active seasonal room id (empty: none).
    std::function<std::string()> ActiveSeasonalRoomId;
    std::function<bool(const std::string& farm)> IsFarmMarkedCompleted;
    // The player has been shown the room (its id as a watched tutorial), and marking it shown.
    std::function<bool(const std::string& room)> DidUserWatchTutorial;
    std::function<void(const std::string& room)> SetTutorialWatched;
    std::function<bool(const std::string& farm)> HasFarmTaskStatuses;
    std::function<void(const std::string& room)> MoveToSeasonalRoom;
};

class OpenSeasonalViewAction final : public PlacementAction {
public:
    static constexpr const char* TaskCompleted = "TaskCompleted";
    static constexpr std::int32_t Priority = std::numeric_limits<std::int32_t>::min();

    OpenSeasonalViewAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                           std::shared_ptr<const OpenSeasonalViewServices> services)
        : PlacementAction(std::move(placement), std::move(funnel)), services_(std::move(services)) {}

    static void RegisterPlacements(PlacementCollection& placements,
                                   std::shared_ptr<const OpenSeasonalViewServices> services);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

private:
    std::shared_ptr<const OpenSeasonalViewServices> services_;
};

} // namespace Corvella::Tillora
