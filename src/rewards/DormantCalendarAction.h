#pragma once

// The registration of the dormant calendar popup. Its rules come with the feature's own work: until then its listeners
// queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class DormantCalendarAction final : public PlacementStandIn<DormantCalendarAction> {
public:
    static constexpr std::array Placements{"LevelStarted"};
};

} // namespace Corvella::Tillora
