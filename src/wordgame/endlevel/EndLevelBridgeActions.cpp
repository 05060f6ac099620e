#include "wordgame/endlevel/EndLevelBridgeActions.h"

#include "wordgame/popups/OutOfLivesAction.h"

namespace Corvella::Tillora {

Task<> ReturnToLobbyAction::InvokeAsync(CancellationToken cancellationToken) {
    (void)cancellationToken;
    if (gameManager_) {
        gameManager_->SwitchGameMode(EndLevelBridgeActions::LobbyMode(*gameManager_), GameModeSwitch{});
    }
    return Task<>::CompletedTask();
}

GameMode EndLevelBridgeActions::LobbyMode(const IGameManager& gameManager) {
    return gameManager.PreviousGameMode() == GameMode::SeasonRoom ? GameMode::SeasonRoom : GameMode::Vistara;
}

UiActionPtr EndLevelBridgeActions::OutOfLivesAction(std::shared_ptr<Placement> placement, FunnelPtr funnel) {
    return std::make_shared<Tillora::OutOfLivesAction>(std::move(placement), std::move(funnel));
}

UiActionPtr EndLevelBridgeActions::PlayLevelAction(const EndLevelServices& services,
                                                   std::shared_ptr<Placement> placement, FunnelPtr funnel) {
    for (const Popups::PopupID popup : {Popups::PopupID::play_game_pboosters, Popups::PopupID::start_game}) {
        if (services.Game->IsPopupRegistered(popup)) {
            return std::make_shared<Popups::PopupAction>(popup, std::move(placement), std::move(funnel), false);
        }
    }
    return std::make_shared<ReturnToLobbyAction>(services.GameManager, std::move(placement), std::move(funnel));
}

} // namespace Corvella::Tillora
