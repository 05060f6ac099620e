// The game's side of the farm: the farm's part as the game reads it (compose/IGameFarm.h, found on the root), the
// lobby's Play through the farm switch, and the lobby shown over the farm or hidden as the game manager switches.

#include "app/PlayGame.h"

#include "app/FarmScene.h"
#include "app/LobbyScreen.h"
#include "app/LobbyTasks.h"
#include "app/compose/IGameFarm.h"
#include "app/compose/ILobby.h"
#include "app/compose/ILobbyTasks.h"
#include "app/modes/GameManager.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "player/profile/Player.h"

namespace Corvella::App {

std::shared_ptr<Tillora::IVistaraSwitchController> PlayGame::SwitchController() {
    return FoundFarmSwitch();
}

Task<bool> PlayGame::SwitchToFarm(const std::string& farmType) {
    if (const auto farm = FindGameFarm()) {
        return farm->SwitchToFarmAsync(farmType);
    }
    logger_->LogWarning("No farm to switch to {Farm}: the game has no farm switch", farmType);
    return Task<bool>::FromResult(false);
}

void PlayGame::PlayFromLobby() {
    if (const auto switcher = FoundFarmSwitch()) {
        switcher->PlayGame(true);
    } else if (gameManager_) {
        gameManager_->GameModeTransition(GameMode::Word);
    }
}

void PlayGame::ShowVistara() {
    const auto lobbyTasks = FindLobbyTasks();
    if (LobbyTasksView* tasks = lobbyTasks ? lobbyTasks->View() : nullptr) {
        tasks->GetGameObject()->SetActive(true);
    }
    const auto lobby = FindLobby();
    LobbyScreen* screen = lobby ? lobby->Screen() : nullptr;
    if (screen) {
        screen->SetLevel(player_->LastLevelWon() + 1);
        screen->SetCompletedLevel(completedLevel_);
        completedLevel_.reset();
        screen->GetGameObject()->SetActive(true);
    }
    // The game manager takes the player back to the current farm after a level.
    FarmScene* farmScene = FoundFarmScene();
    if (farmScene) {
        farmScene->SetVisible(true);
    }
    if (lobby) {
        lobby->Refresh(gameManager_ && gameManager_->PreviousGameMode() == GameMode::Word);
    }
    if (screen) {
        const auto farm = farmScene ? farmScene->Farm() : nullptr;
        screen->SetBackgroundVisible(!farm || farm->FarmGo() == nullptr);
    }
}

void PlayGame::HideVistara() {
    const auto lobby = FindLobby();
    if (lobby) {
        lobby->CloseFarmMap();
    }
    const auto lobbyTasks = FindLobbyTasks();
    if (LobbyTasksView* tasks = lobbyTasks ? lobbyTasks->View() : nullptr) {
        tasks->CloseRows();
        tasks->GetGameObject()->SetActive(false);
    }
    if (LobbyScreen* screen = lobby ? lobby->Screen() : nullptr) {
        screen->GetGameObject()->SetActive(false);
    }
    if (FarmScene* farm = FoundFarmScene()) {
        farm->SetVisible(false);
    }
}

} // namespace Corvella::App
