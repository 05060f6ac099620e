/*
 * Lets the placement queue wait for the play button's number change. The listener queues an
 * action, and the action looks up the shared PlayButton only when it runs, so it uses whichever
 * button is registered at that moment.
 */
#include "wordgame/lobby/LobbyPlayButtonAction.h"

#include "wordgame/lobby/PlayButtonUI.h"

#include "placements/Placement.h"

namespace Corvella::Tillora::Presentation {

Task<> LobbyPlayButtonAction::InvokeAsync(CancellationToken cancellationToken) {
    PlayButtonUI* button = PlayButton.Get();
    // The call both asks and starts: true means a switch is pending and now under way, so only
    // then is the queue held.
    if (button == nullptr || !button->TryShowSwitchLevelAnimation()) {
        return Task<>::CompletedTask();
    }
    return Task<>::Delay(SwitchHold, cancellationToken);
}

void LobbyPlayButtonAction::RegisterPlacements(PlacementCollection& placements) {
    placements[BackToLobbyPlacement]->AddListener([](IUiActionQueue& queue, PlacementArgs& args) {
        queue.Add(std::make_shared<LobbyPlayButtonAction>(args.GetPlacement(), args.Funnel()));
    });
}

} // namespace Corvella::Tillora::Presentation
