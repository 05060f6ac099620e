#pragma once

// The registration of the puzzle adventure tutorial popup. Its rules come with the feature's own work: until then its
// listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class PuzzleAdventureTutorialAction final : public PlacementStandIn<PuzzleAdventureTutorialAction> {
public:
    static constexpr std::array Placements{"PuzzleAdventureTutorial"};
};

} // namespace Corvella::Tillora
