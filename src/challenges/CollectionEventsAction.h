#pragma once

// The registration of the collection event's progress popup and renewal. Its rules come with the feature's own work:
// until then its listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class CollectionEventsAction final : public PlacementStandIn<CollectionEventsAction> {
public:
    static constexpr std::array Placements{"BackToLobby"};
};

} // namespace Corvella::Tillora
