#pragma once

// The registration of the join-mailing-list popup. Its rules come with the feature's own work: until then its listeners
// queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class JoinMailingListAction final : public PlacementStandIn<JoinMailingListAction> {
public:
    static constexpr std::array Placements{"AppLoaded", "BackToLobby"};
};

} // namespace Corvella::Tillora
