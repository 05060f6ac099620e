#pragma once

// The actions the level-completed routing queues ahead of the next level until their own screens are built:
// the out-of-lives offer and the start of a level through its start popup.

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
    // Shows popup `out_of_lives`.
    static UiActionPtr OutOfLivesAction(std::shared_ptr<Placement> placement, FunnelPtr funnel);
    // Shows the pre-game boosters popup `play_game_pboosters`, or else `start_game`, whichever is registered;
    // without either the player goes back to the lobby.
    static UiActionPtr PlayLevelAction(const EndLevelServices& services, std::shared_ptr<Placement> placement,
                                       FunnelPtr funnel);
};

} // namespace Corvella::Tillora
