#pragma once

// The registration of the rolling puzzle and its triggers. Its rules come with the feature's own work: until then its
// listeners queue nothing. Nothing is registered without its feature (the first argument).

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class RollingPuzzleAction final : public PlacementStandIn<RollingPuzzleAction> {
public:
    static constexpr bool RequiresFeature = true;
    static constexpr std::array Placements{"AppLoaded",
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
