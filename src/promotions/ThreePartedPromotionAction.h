#pragma once

// The registration of the three-parted promotion and its triggers. Its rules come with the feature's own work:
// until then its listeners queue nothing. Nothing is registered without its feature (the first argument).

#include "placements/PlacementStandIn.h"

#include <cstddef>

namespace Corvella::Tillora {

class ThreePartedPromotionAction final : public PlacementStandIn<ThreePartedPromotionAction> {
public:
    static constexpr bool RequiresFeature = true;
    // The placements that advance a campaign's trigger (the rolling puzzle's too).
    static constexpr std::array TriggerPlacements{"AppLoaded",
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
    static constexpr auto Placements = [] {
        std::array<const char*, TriggerPlacements.size() + 1> all{"ThreePartedPromotion"};
        for (std::size_t i = 0; i < TriggerPlacements.size(); ++i) {
            all[i + 1] = TriggerPlacements[i];
        }
        return all;
    }();
};

} // namespace Corvella::Tillora
