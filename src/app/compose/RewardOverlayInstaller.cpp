/*
 * Builds the one reward overlay under the UI root and publishes it in the game's service registry,
 * once as an object pointer and once as a reward presentation. Both registrations come last, after
 * the component has been found, the object hidden and the balances attached, so a throw in those
 * earlier steps leaves the registry without either entry. The collect popup in
 * RewardPopupsInstaller.cpp looks the first entry up by its type.
 */
#include "app/compose/RewardOverlayInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/InventoryRewardBalance.h"

#include "app/PlayGame.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/Debug.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/state/Player2.h"
#include "ui/items/rewards/FakeBalanceOverride.h"
#include "ui/items/rewards/RewardItemLayouts.h"
#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::App {

namespace {

class RewardOverlayInstaller final : public GameInstaller {
public:
    void InstallOverPopups(GameInstall& install, Engine::GameObject& uiRoot) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        // Reward popups show the one overlay above themselves: it is built after the popups, hidden.
        try {
            // The reward item layouts go into the loader before Build, so they are already known
            // while the overlay's own layout is turned into objects.
            auto loader = Popups::PopupLayouts::CreateLoader();
            Tillora::RewardItemLayouts::Register(*loader);
            Engine::GameObject* overlayObject =
                loader->Build(Engine::UI::UILayoutLoader::ReadLayout(install.Facts().Resources / "layouts" /
                                                                     Tillora::FakeBalanceOverride::LayoutFile),
                              &uiRoot);
            auto* overlay = overlayObject->GetComponent<Tillora::FakeBalanceOverride>();
            if (overlay == nullptr) {
                throw InvalidDataException("the reward overlay layout has no FakeBalanceOverride");
            }
            overlayObject->SetActive(false);
            // Without a player record the overlay is still registered, only with no balances set
            // here.
            if (const auto& player = game->Data()->Record()) {
                overlay->balances = std::make_shared<InventoryRewardBalance>(player);
            }
            ServiceRegistry& services = game->Shell()->PluginServices();
            // The registry key is the ObjectPtr type itself, so a lookup must name exactly that
            // type and then call Get() on what it receives to reach the overlay.
            services.Add<Engine::ObjectPtr<Tillora::FakeBalanceOverride>>(
                std::make_shared<Engine::ObjectPtr<Tillora::FakeBalanceOverride>>(overlay));
            // Awarded bundles (the gift rows' rewards) are presented on the overlay.
            services.Add<Tillora::IRewardPresentation>(
                Tillora::FakeBalanceOverride::Presentation(Engine::ObjectPtr<Tillora::FakeBalanceOverride>(overlay)));
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("The reward overlay is not available: ") + error.what());
        }
    }
};

} // namespace

std::unique_ptr<GameInstaller> MakeRewardOverlayInstaller() {
    return std::make_unique<RewardOverlayInstaller>();
}

} // namespace Corvella::App
