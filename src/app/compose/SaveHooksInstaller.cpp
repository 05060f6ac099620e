// The moments whose save does not wait for the late frame's cool-down: a pause, and a look chosen or changed on the
// farm are written at once (as a won level and a bought task push the save where they happen, and the quit saves at
// once), so that a game killed right after keeps them. The root's late frame saves a changed player at most once
// per its cool-down through the hooks made here.

#include "app/compose/SaveHooksInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/GameLobby.h"
#include "app/compose/GameParts.h"
#include "app/compose/GameSaveHooks.h"

#include "app/FarmScene.h"
#include "app/GameApplicationInfo.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/PlayerSaveBridge.h"

#include "framework/app/ApplicationMessages.h"
#include "framework/app/IUpdatable.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"
#include "player/profile/Player.h"
#include "player/state/Player2.h"
#include "player/tools/ProductMessages.h"
#include "save/SaveManager.h"
#include "tasks/lobby/UISkuCounter.h"
#include "ui/screens/LoadingScreen.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

namespace Corvella::App {

namespace {

class SaveHooks final : public GameSaveHooks {
public:
    explicit SaveHooks(std::weak_ptr<PlayGame> game) : game_(std::move(game)) {}

    void SaveNow() override {
        if (const auto saves = Saves()) {
            saves->SaveLocal();
        }
    }
    void RetryPendingPush() override {
        if (const auto saves = Saves()) {
            saves->RetryPendingPush();
        }
    }

private:
    // The save manager while the game lives.
    std::shared_ptr<Tillora::Save::SaveManager> Saves() const {
        const auto game = game_.lock();
        return game && !game->IsDisposed() ? FindPart<Tillora::Save::SaveManager>() : nullptr;
    }

    std::weak_ptr<PlayGame> game_;
};

// Retries a failed push of the save, one frame in the root's round of lazy updates.
class PendingPushRetry final : public IUpdatable {
public:
    explicit PendingPushRetry(std::weak_ptr<GameSaveHooks> hooks) : hooks_(std::move(hooks)) {}
    void Update() override {
        if (const auto hooks = hooks_.lock()) {
            hooks->RetryPendingPush();
        }
    }

private:
    std::weak_ptr<GameSaveHooks> hooks_;
};

class SaveHooksInstaller final : public GameInstaller {
public:
    void InstallPlayer(GameInstall& install) override {
        hooks_ = std::make_shared<SaveHooks>(install.Game());
        install.Register<GameSaveHooks>(hooks_);
        messenger_ = install.Facts().Messenger;
        // A pause writes the save at once.
        MessengerExtensions::Register<OnApplicationPauseMessage>(*messenger_, *hooks_,
                                                                 [](SaveHooks& hooks, OnApplicationPauseMessage& message) {
                                                                     if (message.Pause()) {
                                                                         hooks.SaveNow();
                                                                     }
                                                                 });
        AM& root = install.Root();
        root.AddLazyUpdatable(std::make_shared<PendingPushRetry>(hooks_));
        const std::weak_ptr<GameSaveHooks> weak = hooks_;
        AMPlayerHooks player;
        player.UserId = [] {
            const auto record = FindPart<Tillora::Player2>();
            return record ? record->UserId() : std::string();
        };
        player.LanguageCode = [] {
            const auto record = FindPart<Tillora::Player2>();
            return record ? record->Language() : std::string();
        };
        player.IsChanged = [] {
            const auto record = FindPart<Tillora::Player2>();
            return record && record->IsChanged();
        };
        player.SaveLocal = [weak] {
            if (const auto held = weak.lock()) {
                held->SaveNow();
            }
        };
        player.SetLastRunEnd = [](UtcTime now) {
            if (const auto record = FindPart<Tillora::Player2>()) {
                record->UpdateSessionEndTime(now);
            }
        };
        root.SetPlayerHooks(std::move(player));
        ConnectFarmReload(root);
    }

    void InstallScreens(GameInstall& install) override {
        // Sent once the farm has applied the look to the player.
        MessengerExtensions::Register<Tillora::VistaraChoiceSelectedMessage>(
            *messenger_, *hooks_, [](SaveHooks& hooks, Tillora::VistaraChoiceSelectedMessage&) { hooks.SaveNow(); });
        MessengerExtensions::Register<Tillora::VistaraRechoiceMessage>(
            *messenger_, *hooks_, [](SaveHooks& hooks, Tillora::VistaraRechoiceMessage&) { hooks.SaveNow(); });
        if (const auto appInfo = FindPart<GameApplicationInfo>()) {
            const std::weak_ptr<PlayGame> game = install.Game();
            appInfo->SetSave([game] {
                const auto held = game.lock();
                const auto saves = held && !held->IsDisposed() ? FindPart<Tillora::Save::SaveManager>() : nullptr;
                if (saves) {
                    saves->SaveAndPushToFirebase();
                }
            });
        }
    }

    void Dispose(GameInstall&) override {
        if (messenger_ && hooks_) {
            MessengerExtensions::UnregisterAll(*messenger_, *hooks_);
        }
        hooks_.reset();
    }

private:
    // What the root's farm reload resets of the game (after the player's whole state was replaced); each hook finds
    // the game's parts when the reload runs.
    static void ConnectFarmReload(AM& root) {
        AM::FarmReloadHooks hooks;
        hooks.ReinitPlayer = [] {
            const auto player = FindPart<Tillora::Player>();
            if (!player) {
                return;
            }
            // The save manager was initialised again and forgot its saveables: the player registers again before it
            // loads, or every later save would be written without it (and the next start be a first run).
            const auto saves = FindPart<Tillora::Save::SaveManager>();
            const auto bridge = FindPart<PlayerSaveBridge>();
            if (saves && bridge) {
                saves->Register(bridge);
            }
            player->Reinit();
            // The lobby stays while the farm is rebuilt: its balance counters read the replaced inventory, which
            // told them of no award or spend.
            const auto lobby = FindPart<GameLobby>();
            if (LobbyScreen* screen = lobby ? lobby->Screen() : nullptr) {
                for (Tillora::UISkuCounter* counter :
                     screen->GetGameObject()->GetComponentsInChildren<Tillora::UISkuCounter>(true)) {
                    counter->ShowBalance();
                }
            }
        };
        hooks.ReinitPreGameBoosters = [] {
            if (const auto boosters = AM::PreGameBoosterController()) {
                boosters->Reinit();
            }
        };
        hooks.ShowLoadingScreen = [] {
            const auto farm = FindPart<FarmScene>();
            if (Screens::LoadingScreen* screen = farm ? farm->LoadingScreenView() : nullptr) {
                Forget(screen->ShowLoadingScreenAsync(false),
                       [](std::exception_ptr error) { Engine::Debug::LogException(error); });
            }
        };
        root.SetFarmReloadHooks(std::move(hooks));
    }

    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<SaveHooks> hooks_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeSaveHooksInstaller() {
    return std::make_unique<SaveHooksInstaller>();
}

} // namespace Corvella::App
