#pragma once

// The registration of the daily no-connection warning. Its rules come with the feature's own work: until then its
// listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class NoInternetConnectionUserWarningAction final : public PlacementStandIn<NoInternetConnectionUserWarningAction> {
public:
    static constexpr std::array Placements{"BackToLobby"};
};

} // namespace Corvella::Tillora
