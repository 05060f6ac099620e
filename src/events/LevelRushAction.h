#pragma once

// The registration of the level rush's popups and its reset after a failed level. Its rules come with the feature's own
// work: until then its listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class LevelRushAction final : public PlacementStandIn<LevelRushAction> {
public:
    static constexpr std::array Placements{"BackToLobby", "LevelFailed"};
};

} // namespace Corvella::Tillora
