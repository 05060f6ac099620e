#pragma once

// The registration of the brilliance award in the lobby. Its rules come with the feature's own work: until then its
// listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class BrillianceLobbyAwardAction final : public PlacementStandIn<BrillianceLobbyAwardAction> {
public:
    static constexpr std::array Placements{"BackToLobby"};
};

} // namespace Corvella::Tillora
