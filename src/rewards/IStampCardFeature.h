#pragma once

// The stamp card as the reward presentation asks it: the popup action that shows the player's new stamps on the
// running card, or none while no card runs. Main thread only.

#include "placements/IUiActionQueue.h"
#include "placements/PlacementArgs.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class Placement;

class IStampCardFeature {
public:
    virtual ~IStampCardFeature() = default;
    // The stamp-card popup action for `count` new cards, with the placement and funnel it follows; none
    // without a running campaign.
    virtual UiActionPtr TryCreateStampCardAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                                 std::int32_t count) = 0;
};

} // namespace Corvella::Tillora
