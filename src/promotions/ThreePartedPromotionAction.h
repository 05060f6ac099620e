#pragma once

// The registration of the three-parted promotion and its triggers. Its rules come with the feature's own work: until
// then its listeners queue nothing. Nothing is registered without its feature (the first argument).

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class ThreePartedPromotionAction final : public PlacementStandIn<ThreePartedPromotionAction> {
public:
    static constexpr bool RequiresFeature = true;
    static constexpr std::array Placements{"ThreePartedPromotion",
                                           "AppLoaded",
                                           "LocationCompleted",
                                           "OutOfBoostersExceptHose",
                                           "TaskCompleted",
                                           "LevelCompleted",
                                           "BackToLobby",
                                           "StoreClosed",
                                           "Purchase",
                                           "PiggyBankClosed",
                                           "WrongWord",
                                           "InterstitialAdsClosed"};
};

} // namespace Corvella::Tillora
