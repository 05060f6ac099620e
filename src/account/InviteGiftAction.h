#pragma once

// The registration of the invite gifts and their triggers. Its rules come with the feature's own work: until then its
// listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class InviteGiftAction final : public PlacementStandIn<InviteGiftAction> {
public:
    static constexpr std::array Placements{"AppLoaded",     "BackToLobby", "OutOfCoins",    "LevelCompleted",
                                           "TaskCompleted", "StoreClosed", "ChoiceSelected"};
};

} // namespace Corvella::Tillora
