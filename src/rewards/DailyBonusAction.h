#pragma once

// The registration of the daily bonus's auto-collect check. Its rules come with the feature's own work: until then its
// listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class DailyBonusAction final : public PlacementStandIn<DailyBonusAction> {
public:
    static constexpr std::array Placements{"AppLoaded", "BackToLobby"};
};

} // namespace Corvella::Tillora
