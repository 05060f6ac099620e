#pragma once

// The actions the level-completed routing queues ahead of the next level: the out-of-lives offer (the popup's
// own action) and the start of a level through its start popup.

#include "wordgame/endlevel/EndLevelServices.h"

#include "placements/PlacementAction.h"
#include "ui/popups/actions/PopupAction.h"

#include <memory>

namespace Corvella::Tillora {

// Switches to the lobby (the season room when the level came from there).
class ReturnToLobbyAction final : public PlacementAction {
public:
    ReturnToLobbyAction(std::shared_ptr<IGameManager> gameManager, std::shared_ptr<Placement> placement,
                        FunnelPtr funnel)
        : PlacementAction(std::move(placement), std::move(funnel)), gameManager_(std::move(gameManager)) {}
    Task<> InvokeAsync(CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IGameManager> gameManager_;
};

struct EndLevelBridgeActions {
    // The lobby's game mode after a level: SeasonRoom when the level was entered from there, else Vistara.
    static GameMode LobbyMode(const IGameManager& gameManager);
    // The out-of-lives popup as opened from the level (OutOfLivesAction).
    static UiActionPtr OutOfLivesAction(std::shared_ptr<Placement> placement, FunnelPtr funnel);
    // The lobby's play action: the pre-game boosters popup `play_game_pboosters`, or else `start_game`, whichever
    // is registered; without either the player goes back to the lobby.
    static UiActionPtr PlayLevelAction(const EndLevelServices& services, std::shared_ptr<Placement> placement,
                                       FunnelPtr funnel);
};

} // namespace Corvella::Tillora
