#pragma once

// The registration of the GDPR consent popup. Its rules come with the feature's own work: until then its listeners
// queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class GdprAction final : public PlacementStandIn<GdprAction> {
public:
    static constexpr std::array Placements{"AppLoaded", "BackToLobby"};
};

} // namespace Corvella::Tillora
