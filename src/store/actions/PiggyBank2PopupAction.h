#pragma once

// The registration of the piggy bank's introduction popup. Its rules come with the feature's own work: until then its
// listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class PiggyBank2PopupAction final : public PlacementStandIn<PiggyBank2PopupAction> {
public:
    static constexpr std::array Placements{"AppLoaded", "BackToLobby"};
};

} // namespace Corvella::Tillora
