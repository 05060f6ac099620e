#pragma once

// The piggy bank's popup action: its registration (the introduction popup's placements) and the follow-up a
// reward holding a piggy asks for (Create). Its rules come with the piggy bank's own work: until then its
// listeners queue nothing and Create gives none (the game has no piggy bank).

#include "placements/IUiActionQueue.h"
#include "placements/PlacementArgs.h"
#include "placements/PlacementStandIn.h"

#include <memory>

namespace Corvella::Tillora {

class PiggyBank2PopupAction final : public PlacementStandIn<PiggyBank2PopupAction> {
public:
    static constexpr std::array Placements{"AppLoaded", "BackToLobby"};

    // The piggy bank's popup with that placement and funnel; none while there is no current piggy bank.
    static UiActionPtr Create(std::shared_ptr<Placement> placement, FunnelPtr funnel) {
        (void)placement;
        (void)funnel;
        return nullptr;
    }
};

} // namespace Corvella::Tillora
