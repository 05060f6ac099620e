#pragma once

// The registration of the no-ads tooltip and its triggers. Its rules come with the feature's own work: until then its
// listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class NoAdsTooltipAction final : public PlacementStandIn<NoAdsTooltipAction> {
public:
    static constexpr std::array Placements{"AppLoaded", "LevelCompleted", "BackToLobby"};
};

} // namespace Corvella::Tillora
