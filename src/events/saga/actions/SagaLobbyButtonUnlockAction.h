#pragma once

// The saga button's unlock on the way back to the lobby: a listener on "BackToLobby" that, when the saga feature
// is initialized and enabled, the player's last won level is above 1, the button stands active in the lobby, the
// play-saga-level tutorial is not completed and the current campaign's levels are accessible (in this order), holds
// the button's state still and queues this action with the lowest priority, after everything else the way back
// queued. The action plays the button's unlock and ends with the player's tap on it; without an active button it
// ends at once.
//
// After a VIP subscription started (MakeAfterSubscription): while the play-saga-level tutorial is not completed and
// the lobby shows the button, the button's state is held still and its unlock follows; otherwise the level popup
// opened as from the lobby. Nothing without an initialized and enabled feature. Main thread only.

#include "events/saga/SagaFeature.h"
#include "events/saga/actions/ISagaLobbyButton.h"
#include "placements/PlacementAction.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

namespace Corvella::Tillora {

class PlacementCollection;

// What the listener and the action read; any of them missing: nothing is queued (the composition's stand-in row).
struct SagaUnlockSources {
    // The composed feature (null before the features are composed, and without one).
    std::function<std::shared_ptr<SagaFeature>()> Feature;
    std::function<std::int32_t()> LastWonLevel;
    // The button while the lobby shows one (null otherwise).
    std::function<std::shared_ptr<ISagaLobbyButton>()> Button;
};

class SagaLobbyButtonUnlockAction final : public PlacementAction {
public:
    static constexpr const char* PlacementId = "BackToLobby";
    static constexpr std::int32_t Priority = std::numeric_limits<std::int32_t>::min();

    static void RegisterPlacements(PlacementCollection& placements, SagaUnlockSources sources);
    // The five conditions of the listener, in order.
    static bool ShouldUnlock(const SagaUnlockSources& sources);
    // The saga's step after a subscription (null: nothing follows).
    static UiActionPtr MakeAfterSubscription(const SagaUnlockSources& sources,
                                             std::shared_ptr<Tillora::Placement> placement, FunnelPtr funnel);

    SagaLobbyButtonUnlockAction(std::shared_ptr<Tillora::Placement> placement, FunnelPtr funnel,
                                std::function<std::shared_ptr<ISagaLobbyButton>()> button);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

private:
    std::function<std::shared_ptr<ISagaLobbyButton>()> button_;
};

} // namespace Corvella::Tillora
