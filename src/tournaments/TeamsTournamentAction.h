#pragma once

// The registration of the team tournament's popups. Its rules come with the feature's own work: until then its
// listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class TeamsTournamentAction final : public PlacementStandIn<TeamsTournamentAction> {
public:
    static constexpr std::array Placements{"BackToLobby", "SetCompletedEnd"};
};

} // namespace Corvella::Tillora
