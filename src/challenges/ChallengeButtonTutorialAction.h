#pragma once

// The registration of the challenge button tutorial. Its rules come with the feature's own work: until then its
// listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class ChallengeButtonTutorialAction final : public PlacementStandIn<ChallengeButtonTutorialAction> {
public:
    static constexpr std::array Placements{"BackToLobby"};
};

} // namespace Corvella::Tillora
