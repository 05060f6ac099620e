/*
 * Builds the actions queued between two levels and picks the game mode that counts as the lobby.
 * PlayLevelAction tries the boosters popup, then the plain start popup, then ReturnToLobbyAction,
 * so it yields an action whatever is registered. That last one asks LobbyMode when it runs, not
 * when it is built.
 */
#include "wordgame/endlevel/EndLevelBridgeActions.h"

#include "wordgame/lobby/PlayLevelAction.h"
#include "wordgame/popups/OutOfLivesAction.h"

namespace Corvella::Tillora {

Task<> ReturnToLobbyAction::InvokeAsync(CancellationToken cancellationToken) {
    (void)cancellationToken;
    // Without a game manager the action does nothing and still returns a completed task.
    if (gameManager_) {
        gameManager_->SwitchGameMode(EndLevelBridgeActions::LobbyMode(*gameManager_), GameModeSwitch{});
    }
    return Task<>::CompletedTask();
}

GameMode EndLevelBridgeActions::LobbyMode(const IGameManager& gameManager) {
    return gameManager.PreviousGameMode() == GameMode::SeasonRoom ? GameMode::SeasonRoom : GameMode::Vistara;
}

UiActionPtr EndLevelBridgeActions::OutOfLivesAction(std::shared_ptr<Placement> placement, FunnelPtr funnel) {
    // The namespace is needed: inside this function the bare name means the function itself, not
    // the action class.
    return std::make_shared<Tillora::OutOfLivesAction>(std::move(placement), std::move(funnel));
}

UiActionPtr EndLevelBridgeActions::PlayLevelAction(const EndLevelServices& services,
                                                   std::shared_ptr<Placement> placement, FunnelPtr funnel) {
    // The lobby's play action: the start popup with the pre-game boosters (not closable), else the plain one.
    if (services.Game->IsPopupRegistered(Popups::PopupID::play_game_pboosters)) {
        return std::make_shared<Presentation::PlayLevelAction>(true, false, std::move(placement), std::move(funnel));
    }
    if (services.Game->IsPopupRegistered(Popups::PopupID::start_game)) {
        return std::make_shared<Presentation::PlayLevelAction>(false, false, std::move(placement), std::move(funnel));
    }
    return std::make_shared<ReturnToLobbyAction>(services.GameManager, std::move(placement), std::move(funnel));
}

} // namespace Corvella::Tillora
