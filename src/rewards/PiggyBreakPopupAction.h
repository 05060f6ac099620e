#pragma once

// The registration of the piggy-break popups of deferred piggy rewards. Its rules come with the feature's own work:
// until then its listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class PiggyBreakPopupAction final : public PlacementStandIn<PiggyBreakPopupAction> {
public:
    static constexpr std::array Placements{"AppLoaded",      "BackToLobby",     "LevelStarted",
                                           "LevelCompleted", "PiggyBankClosed", "Store"};
};

} // namespace Corvella::Tillora
