// The game's part of the root's farm reload: the player registered with the save manager again and its record
// initialised again from the save (and the lobby's balance counters showing it), the pre-game boosters initialised
// again, the farm's loading screen shown while the farm loads again.

#include "app/FarmScene.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/PlayerSaveBridge.h"
#include "app/root/AM.h"
#include "save/SaveManager.h"

#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"
#include "tasks/lobby/UISkuCounter.h"
#include "ui/screens/LoadingScreen.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

#include "app/compose/IGameFarm.h"
#include "app/compose/IGameSceneManagers.h"
#include "app/compose/ILobby.h"

namespace Corvella::App {

void PlayGame::ConnectFarmReload(AM& root) {
    const std::weak_ptr<PlayGame> game = weak_from_this();
    AM::FarmReloadHooks hooks;
    hooks.ReinitPlayer = [game] {
        const auto held = game.lock();
        if (!held || !held->player_) {
            return;
        }
        // The save manager was initialised again and forgot its saveables: the player registers again before it
        // loads, or every later save would be written without it (and the next start be a first run).
        if (held->saveManager_) {
            held->saveManager_->Register(held->saveBridge_);
        }
        held->player_->Reinit();
        // The lobby stays while the farm is rebuilt: its balance counters read the replaced inventory, which
        // told them of no award or spend.
        if (LobbyScreen* lobby = FoundLobbyScreen()) {
            for (Tillora::UISkuCounter* counter :
                 lobby->GetGameObject()->GetComponentsInChildren<Tillora::UISkuCounter>(true)) {
                counter->ShowBalance();
            }
        }
    };
    hooks.ReinitPreGameBoosters = [game] {
        if (const auto held = game.lock(); held && FoundPreGameBoosters()) {
            FoundPreGameBoosters()->Reinit();
        }
    };
    hooks.ShowLoadingScreen = [game] {
        const auto held = game.lock();
        FarmScene* farm = held ? FoundFarmScene() : nullptr;
        if (Screens::LoadingScreen* screen = farm ? farm->LoadingScreenView() : nullptr) {
            Forget(screen->ShowLoadingScreenAsync(false),
                   [](std::exception_ptr error) { Engine::Debug::LogException(error); });
        }
    };
    root.SetFarmReloadHooks(std::move(hooks));
}

} // namespace Corvella::App
