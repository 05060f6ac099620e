/*
 * Wires the lives logic in a fixed order: the inventory first when the game has a record, then
 * registration with the root, then a local Init only when no root is alive.
 */
#include "app/compose/LivesInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/PlayGame.h"

#include "platform/engine/GameObject.h"
#include "player/state/Player2.h"
#include "wordgame/lives/LivesManagerLogic.h"

namespace Corvella::App {

namespace {

class LivesInstaller final : public GameInstaller {
public:
    void InstallScreens(GameInstall& install, Engine::GameObject& uiRoot) override {
        const auto game = install.Game();
        Engine::GameObject* lives = Engine::GameObject::Create("LivesManagerLogic", &uiRoot);
        auto* logic = lives->AddComponent<::Assets::Heartwell::Scripts::LivesManagerLogic>();
        if (const auto player = game ? game->Data()->Record() : nullptr) {
            // The pointer aims at the inventory inside the record but shares ownership of the
            // whole record, so holding it keeps both alive.
            logic->SetInventory(std::shared_ptr<Tillora::PlayerInventory>(player, &player->Inventory()));
        }
        // Initialised on the root's stored component; without a root, here.
        AM::Register(logic);
        if (!AM::AliveInstance()) {
            logic->Init();
        }
    }
};

} // namespace

std::unique_ptr<GameInstaller> MakeLivesInstaller() {
    return std::make_unique<LivesInstaller>();
}

} // namespace Corvella::App
