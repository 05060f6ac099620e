#pragma once

// The number change of the lobby's play button as a queued action of "BackToLobby": when the lobby's button
// has a won level's switch waiting, the action starts it and holds the queue for 250 ms while the number
// changes; otherwise (no button, a button without an animator, nothing waiting) it completes at once. Main
// thread only.

#include "placements/PlacementAction.h"
#include "placements/PlacementCollection.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "platform/engine/Object.h"

#include <chrono>
#include <memory>

namespace Corvella::Tillora::Presentation {

class PlayButtonUI;

class LobbyPlayButtonAction final : public PlacementAction {
public:
    static constexpr const char* BackToLobbyPlacement = "BackToLobby";
    static constexpr std::chrono::milliseconds SwitchHold{250};

    // The lobby's play button, set by the button when it starts with an animator.
    static inline Engine::ObjectPtr<PlayButtonUI> PlayButton;

    LobbyPlayButtonAction(std::shared_ptr<Placement> placement, FunnelPtr funnel)
        : PlacementAction(std::move(placement), std::move(funnel)) {}

    // Completes after the hold when the button plays its switch (cancelled with the token), else at once.
    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    // Queues one action each time "BackToLobby" is raised. Called once where the game registers its placements.
    static void RegisterPlacements(PlacementCollection& placements);
};

} // namespace Corvella::Tillora::Presentation
