#pragma once

// The registration of the rolling puzzle and its triggers (those of the three-parted promotion). Its rules come
// with the feature's own work: until then its listeners queue nothing. Nothing is registered without its
// feature (the first argument).

#include "placements/PlacementStandIn.h"
#include "promotions/ThreePartedPromotionPlacements.h"

namespace Corvella::Tillora {

class RollingPuzzleAction final : public PlacementStandIn<RollingPuzzleAction> {
public:
    static constexpr bool RequiresFeature = true;
    static constexpr auto Placements = ThreePartedPromotionPlacements::TriggerPlacements;
};

} // namespace Corvella::Tillora
