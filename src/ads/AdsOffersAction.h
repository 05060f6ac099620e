#pragma once

// The registration of the offer wall's store-closed count. Its rules come with the feature's own work: until then its
// listeners queue nothing. Nothing is registered without its feature (the first argument).

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class AdsOffersAction final : public PlacementStandIn<AdsOffersAction> {
public:
    static constexpr bool RequiresFeature = true;
    static constexpr std::array Placements{"StoreClosed"};
};

} // namespace Corvella::Tillora
