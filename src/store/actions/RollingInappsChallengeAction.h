#pragma once

// The registration of the rolling in-app challenge's messages. Its rules come with the feature's own work: until then
// its listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class RollingInappsChallengeAction final : public PlacementStandIn<RollingInappsChallengeAction> {
public:
    static constexpr std::array Placements{"AppLoaded",
                                           "LevelCompleted",
                                           "BoosterUsed",
                                           "ChoiceSelected",
                                           "QuestLevelCollected",
                                           "GaeBarCollected",
                                           "StampCardReceived",
                                           "DesignPointsMilestoneReached",
                                           "RewardedAdsCompleted",
                                           "BackToLobby"};
};

} // namespace Corvella::Tillora
