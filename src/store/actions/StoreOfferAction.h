#pragma once

// The registration of the store offers and their triggers. Its rules come with the feature's own work: until then its
// listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class StoreOfferAction final : public PlacementStandIn<StoreOfferAction> {
public:
    static constexpr std::array Placements{"AppLoaded",      "StoreClosed",           "BackToLobby", "LevelStarted",
                                           "LevelCompleted", "InterstitialAdsClosed", "Purchase"};
};

} // namespace Corvella::Tillora
