#pragma once

// The stamp card's placement row until the game's installer replaces it with the stamp card popup's action
// (rewards/popups): its listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class StampCardAction final : public PlacementStandIn<StampCardAction> {
public:
    static constexpr std::array Placements{"AppLoaded"};
};

} // namespace Corvella::Tillora
