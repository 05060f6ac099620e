#pragma once

// The registration of the puzzle adventure popup and its move to the lobby. Its rules come with the feature's own work:
// until then its listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class PuzzleAdventureAction final : public PlacementStandIn<PuzzleAdventureAction> {
public:
    static constexpr std::array Placements{"PuzzleAdventure", "TaskCompleted"};
};

} // namespace Corvella::Tillora
