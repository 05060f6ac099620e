#pragma once

// The registration of the ads after closed popups, quits, retries and resumes. Its rules come with the feature's own
// work: until then its listeners queue nothing. Nothing is registered without its feature (the first argument).

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class AdsAction final : public PlacementStandIn<AdsAction> {
public:
    static constexpr bool RequiresFeature = true;
    static constexpr std::array Placements{"HourlyBonus",
                                           "StoreClosed",
                                           "PersonalOfferClosed",
                                           "ThreePartedPromotionClosed",
                                           "WelcomeBackGiftClosed",
                                           "PiggyBankClosed",
                                           "OutOfBoostersClosed",
                                           "LevelQuit",
                                           "LevelRetry",
                                           "GameUnpaused"};
};

} // namespace Corvella::Tillora
