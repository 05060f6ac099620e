#pragma once

// The registration of the gift carried by the last deep link. Its rules come with the feature's own work: until then
// its listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class DeeplinkGiftAction final : public PlacementStandIn<DeeplinkGiftAction> {
public:
    static constexpr std::array Placements{"AppLoaded", "BackToLobby"};
};

} // namespace Corvella::Tillora
