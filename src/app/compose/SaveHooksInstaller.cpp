/*
 * Saves the game at once on two messenger messages and gives the application information a save
 * that also pushes to Firebase. Present makes the connections, and Release or the destructor ends
 * the message subscriptions. The callbacks hold the game weakly, so one that comes after the game
 * has gone does nothing.
 */
#include "app/compose/SaveHooksInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/GameApplicationInfo.h"
#include "app/PlayGame.h"

#include "framework/app/MessengerExtensions.h"
#include "player/tools/ProductMessages.h"
#include "save/SaveManager.h"

namespace Corvella::App {

namespace {

class SaveHooksInstaller final : public GameInstaller {
public:
    ~SaveHooksInstaller() override { Unsubscribe(); }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        // A messenger already held means the messages are registered: a second Present stops here,
        // so that one choice does not save twice.
        if (!game || messenger_) {
            return;
        }
        const std::weak_ptr<PlayGame> weak = game;
        messenger_ = install.Facts().Messenger;
        if (messenger_) {
            MessengerExtensions::Register<Tillora::VistaraChoiceSelectedMessage>(
                *messenger_, *this,
                [weak](SaveHooksInstaller&, Tillora::VistaraChoiceSelectedMessage&) { Save(weak); });
            MessengerExtensions::Register<Tillora::VistaraRechoiceMessage>(
                *messenger_, *this, [weak](SaveHooksInstaller&, Tillora::VistaraRechoiceMessage&) { Save(weak); });
        }
        if (const auto& appInfo = game->Data()->ApplicationInfo()) {
            appInfo->SetSave([weak] {
                if (const auto held = weak.lock(); held && held->Data()->Saves()) {
                    held->Data()->Saves()->SaveAndPushToFirebase();
                }
            });
        }
    }

    void Release(GameInstall&) override { Unsubscribe(); }

private:
    static void Save(const std::weak_ptr<PlayGame>& weak) {
        if (const auto game = weak.lock()) {
            game->Data()->SaveNow();
        }
    }

    void Unsubscribe() {
        // Letting go of the messenger makes a second call do nothing (Release, then the
        // destructor) and lets a later Present subscribe again.
        if (messenger_) {
            MessengerExtensions::UnregisterAll(*messenger_, *this);
            messenger_.reset();
        }
    }

    std::shared_ptr<IMessenger> messenger_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeSaveHooksInstaller() {
    return std::make_unique<SaveHooksInstaller>();
}

} // namespace Corvella::App
