#pragma once

// The registration of the personal offers and their triggers. Its rules come with the feature's own work: until then
// its listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class PersonalOfferAction final : public PlacementStandIn<PersonalOfferAction> {
public:
    static constexpr std::array Placements{"PersonalOffer",
                                           "OutOfCoins",
                                           "TrailOutOfSpins",
                                           "TrailProgress",
                                           "TrailChestReached",
                                           "TrailFinalChestReached",
                                           "OutOfBoostersExceptHose",
                                           "AppLoaded",
                                           "BackToLobby",
                                           "TaskCompleted",
                                           "StoreClosed",
                                           "Purchase",
                                           "InterstitialAdsClosed",
                                           "SeasonalQuestClosed",
                                           "GAELobbyProgressClosed",
                                           "WofSpinned",
                                           "LevelCompleted"};
};

} // namespace Corvella::Tillora
