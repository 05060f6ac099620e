#pragma once

// The collection event's share of the return to the lobby ("BackToLobby"): an expired event pays what waits at once
// (its duplicates to the wild cards) and gives way to the next one, with nothing shown; otherwise, when the event
// gained items since the player last saw it, one action is queued that shows the gain on the lobby button (the item
// flies in, the bar fills) and ends when that animation ended. Main thread only.

#include "challenges/collections/CollectionsHelper.h"

#include "placements/PlacementAction.h"
#include "placements/PlacementCollection.h"
#include "puzzle/plugins/GameMode.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

struct CollectionEventsActionServices {
    // The album, the events and the wild cards with their settlement (held weakly once registered).
    std::shared_ptr<CollectionsHelper> Collections;
    // The game's mode now.
    std::function<GameMode()> CurrentGameMode;
    // The lobby button's animation of the gain (none while the lobby has no button): it completes when it ended.
    std::function<Task<>(CancellationToken)> ShowChangedProgress;
};

class CollectionEventsAction final : public PlacementAction {
public:
    static constexpr const char* BackToLobbyPlacement = "BackToLobby";
    static constexpr std::int32_t Priority = 0;

    CollectionEventsAction(std::shared_ptr<CollectionEventsActionServices> services,
                           std::shared_ptr<Placement> placement, FunnelPtr funnel)
        : PlacementAction(std::move(placement), std::move(funnel)), services_(std::move(services)) {}

    // The listener of "BackToLobby"; nothing without the collections.
    static void RegisterPlacements(CollectionEventsActionServices services, PlacementCollection& placements);

    // In the farm with a lobby button: that button's animation; otherwise complete at once.
    Task<> InvokeAsync(CancellationToken cancellationToken) override;

private:
    std::shared_ptr<CollectionEventsActionServices> services_;
};

} // namespace Corvella::Tillora
