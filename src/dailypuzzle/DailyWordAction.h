#pragma once

// The registration of the daily word puzzle popup. Its rules come with the feature's own work: until then its listeners
// queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class DailyWordAction final : public PlacementStandIn<DailyWordAction> {
public:
    static constexpr std::array Placements{"DailyWord", "BackToLobby"};
};

} // namespace Corvella::Tillora
