#pragma once

// The registration of the saga button's unlock. Its rules come with the feature's own work: until then its listeners
// queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class SagaLobbyButtonUnlockAction final : public PlacementStandIn<SagaLobbyButtonUnlockAction> {
public:
    static constexpr std::array Placements{"BackToLobby"};
};

} // namespace Corvella::Tillora
