// The game's side of the game manager: the farm's part as the game reads it (compose/IGameFarm.h, found on the
// root), the lobby's Play through the farm switch, the back key, the lobby shown over the farm or hidden as the game
// manager switches, and the first entry into the farm once the game has loaded.

#include "app/GameManagerSide.h"

#include "app/GameFeatureComposition.h"
#include "app/GameStartupData.h"
#include "app/LevelScreenView.h"
#include "app/compose/IGamePopups.h"
#include "app/compose/ILevelScreens.h"
#include "app/features/FeatureComposition.h"
#include "events/saga/SagaFeature.h"
#include "placements/PlacementCollection.h"
#include "platform/ui/UISystem.h"
#include "wordgame/game/WordGame.h"

#include <algorithm>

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

using Tillora::GameMode;

GameManagerSide::GameManagerSide(GameContext context, std::shared_ptr<GameStartupData> data,
                                 std::shared_ptr<GameFeatureComposition> features)
    : context_(std::move(context)), logger_(context_.LoggerFactory->CreateLogger("Game")), data_(std::move(data)),
      features_(std::move(features)) {}

void GameManagerSide::Start() {
    if (gameManager_) {
        gameManager_->StartGameManager();
    }
}

void GameManagerSide::AppLoaded() {
    if (disposed_) {
        return;
    }
    if (gameManager_) {
        // The manager sets the lobby's bottom bar by the HUD's rule.
        gameManager_->AppLoaded();
    } else {
        data_->Placements()->Invoke("AppLoaded");
        if (const auto lobby = FindLobby()) {
            lobby->ApplyBottomBarRule();
        }
    }
    // The first entry into the farm, once: a farm reload (a restored or adopted save) ends with these steps too,
    // and entering again would switch to the farm a second time, raise "BackToLobby" for the mode before the
    // reload and prepare a first run again (which deletes the save file).
    if (gameManager_ && !gameManager_->IsStarted()) {
        Start();
    } else if (gameManager_ && gameManager_->CurrentGameMode() == GameMode::Vistara) {
        // After a farm reload the lobby shows the farm loaded again and the replaced player's level.
        ShowVistara();
    }
}

void GameManagerSide::ListenToLobbyAndBack() {
    const std::weak_ptr<GameManagerSide> weak = weak_from_this();
    if (LobbyScreen* lobby = FoundLobbyScreen()) {
        playSubscription_ = lobby->PlayClicked().Subscribe([weak] {
            if (const auto self = weak.lock()) {
                self->PlayFromLobby();
            }
        });
        lobby->GetGameObject()->SetActive(false);
    }
    if (auto* ui = Engine::UI::UISystem::Current()) {
        backSubscription_ = ui->Events().BackPressed().Subscribe([weak] {
            if (const auto self = weak.lock()) {
                self->OnBack();
            }
        });
    }
}

void GameManagerSide::OnBack() {
    if (disposed_ || !gameManager_) {
        return;
    }
    if (IGamePopups* popups = FoundGamePopups(); popups && popups->HasActivePopups()) {
        // The popup on top takes the key.
        return;
    }
    if (const auto lobby = FindLobby(); lobby && lobby->IsFarmMapOpen()) {
        lobby->CloseFarmMap();
        return;
    }
    if (const auto screen = FoundLevelScreen(); gameManager_->CurrentGameMode() == GameMode::Word && screen) {
        // The game has no in-level settings popup: from the second level on the key leaves the level as the
        // level's back button does; on the first level it does nothing.
        const Tillora::WordGame* level = screen->Game();
        if (level && !level->IsFirstLevel()) {
            screen->Back();
        }
        return;
    }
    // Elsewhere the game manager's table: in the lobby the exit popup.
    gameManager_->OnBackKey();
}

void GameManagerSide::PlayLevelLoadingSound() {
    logger_->LogDebug("Sound {Sound}", "level_loading");
}

std::int32_t GameManagerSide::SelectedSagaLevel() const {
    const auto& features = features_->ComposedFeatures();
    const auto saga = features ? features->SagaFeature() : nullptr;
    return saga ? std::max(1, saga->SelectedLevel()) : 1;
}

void GameManagerSide::BeginDispose() {
    disposed_ = true;
    if (gameManager_) {
        gameManager_->ReleaseWordGame();
    }
}

void GameManagerSide::Unsubscribe() {
    playSubscription_ = {};
    backSubscription_ = {};
}

void GameManagerSide::ReleaseManager() {
    gameManager_.reset();
}

Task<bool> GameManagerSide::SwitchToFarm(const std::string& farmType) {
    if (const auto farm = FindGameFarm()) {
        return farm->SwitchToFarmAsync(farmType);
    }
    logger_->LogWarning("No farm to switch to {Farm}: the game has no farm switch", farmType);
    return Task<bool>::FromResult(false);
}

void GameManagerSide::PlayFromLobby() {
    if (const auto switcher = FoundFarmSwitch()) {
        switcher->PlayGame(true);
    } else if (gameManager_) {
        gameManager_->GameModeTransition(GameMode::Word);
    }
}

void GameManagerSide::ShowVistara() {
    const auto lobbyTasks = FindLobbyTasks();
    if (LobbyTasksView* tasks = lobbyTasks ? lobbyTasks->View() : nullptr) {
        tasks->GetGameObject()->SetActive(true);
    }
    const auto lobby = FindLobby();
    LobbyScreen* screen = lobby ? lobby->Screen() : nullptr;
    if (screen) {
        screen->SetLevel(data_->Profile()->LastLevelWon() + 1);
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

void GameManagerSide::HideVistara() {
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
