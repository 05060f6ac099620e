#pragma once

// The registration of the solo tournament's popups. Its rules come with the feature's own work: until then its
// listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class TournamentsAction final : public PlacementStandIn<TournamentsAction> {
public:
    static constexpr std::array Placements{"BackToLobby", "SetCompletedEnd"};
};

} // namespace Corvella::Tillora
