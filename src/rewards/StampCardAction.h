#pragma once

// The registration of the completed stamp card. Its rules come with the feature's own work: until then its listeners
// queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class StampCardAction final : public PlacementStandIn<StampCardAction> {
public:
    static constexpr std::array Placements{"AppLoaded"};
};

} // namespace Corvella::Tillora
