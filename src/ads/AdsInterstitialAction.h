#pragma once

// The registration of the interstitials after tasks and levels. Its rules come with the feature's own work: until then
// its listeners queue nothing. Nothing is registered without its feature (the first argument).

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class AdsInterstitialAction final : public PlacementStandIn<AdsInterstitialAction> {
public:
    static constexpr bool RequiresFeature = true;
    static constexpr std::array Placements{"TaskCompleted", "LevelCompleted"};
};

} // namespace Corvella::Tillora
