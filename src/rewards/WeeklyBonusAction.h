#pragma once

// The registration of the weekly bonus popup. Its rules come with the feature's own work: until then its listeners
// queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class WeeklyBonusAction final : public PlacementStandIn<WeeklyBonusAction> {
public:
    static constexpr std::array Placements{"WeeklyBonus"};
};

} // namespace Corvella::Tillora
