#pragma once

// The registration of the multiple promotion: its own placement ("MiltiplePromotion", spelled as the flow
// invokes it) and the lobby's automatic openings. Its rules come with the feature's own work: until then its
// listeners queue nothing. Nothing is registered without its feature (the first argument).

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class MultiplePromotionAction final : public PlacementStandIn<MultiplePromotionAction> {
public:
    static constexpr bool RequiresFeature = true;
    static constexpr std::array Placements{"AppLoaded", "BackToLobby", "MiltiplePromotion"};
};

} // namespace Corvella::Tillora
