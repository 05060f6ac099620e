#pragma once

// The registration of the teams button tutorial. Its rules come with the feature's own work: until then its listeners
// queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class TeamsLobbyButtonTutorialAction final : public PlacementStandIn<TeamsLobbyButtonTutorialAction> {
public:
    static constexpr std::array Placements{"AppLoaded", "BackToLobby"};
};

} // namespace Corvella::Tillora
