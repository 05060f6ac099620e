// The game's part of the root's farm reload: the player record initialised again from the save, the pre-game
// boosters initialised again, the farm's loading screen shown while the farm loads again.

#include "app/FarmScene.h"
#include "app/PlayGame.h"
#include "app/root/AM.h"

#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"
#include "ui/screens/LoadingScreen.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

namespace Corvella::App {

void PlayGame::ConnectFarmReload(AM& root) {
    const std::weak_ptr<PlayGame> game = weak_from_this();
    AM::FarmReloadHooks hooks;
    hooks.ReinitPlayer = [game] {
        if (const auto held = game.lock(); held && held->player_) {
            held->player_->Reinit();
        }
    };
    hooks.ReinitPreGameBoosters = [game] {
        if (const auto held = game.lock(); held && held->preGameBoosters_) {
            held->preGameBoosters_->Reinit();
        }
    };
    hooks.ShowLoadingScreen = [game] {
        const auto held = game.lock();
        FarmScene* farm = held ? held->Farm() : nullptr;
        if (Screens::LoadingScreen* screen = farm ? farm->LoadingScreenView() : nullptr) {
            Forget(screen->ShowLoadingScreenAsync(false),
                   [](std::exception_ptr error) { Engine::Debug::LogException(error); });
        }
    };
    root.SetFarmReloadHooks(std::move(hooks));
}

} // namespace Corvella::App
