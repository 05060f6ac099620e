#pragma once

// The registration of the puzzle adventure collection popup. Its rules come with the feature's own work: until then its
// listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class PuzzleAdventureCollectionAction final : public PlacementStandIn<PuzzleAdventureCollectionAction> {
public:
    static constexpr std::array Placements{"PuzzleAdventureCollection"};
};

} // namespace Corvella::Tillora
