#pragma once

// The registration of the seasonal quest popup and its renewal. Its rules come with the feature's own work: until then
// its listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class SeasonalQuestAction final : public PlacementStandIn<SeasonalQuestAction> {
public:
    static constexpr std::array Placements{"SeasonalQuest", "BackToLobby"};
};

} // namespace Corvella::Tillora
