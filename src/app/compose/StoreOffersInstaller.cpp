/*
 * Carries the store offers through the game's install steps: a placement row that finds the game
 * only when it runs, the popup's layouts, then one set of services and the lobby button's view and
 * controller. The services are handed over through a static call and so outlast this object unless
 * Release takes them back. Between the steps only the flag of that hand-over and the controller's
 * handle are kept. The services go in before the lobby is searched, so a lobby without the button
 * still leaves them installed.
 */
#include "app/compose/StoreOffersInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/ILobby.h"

#include "app/GamePlacements.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"

#include "features/config/ConfigExtensions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/state/Player2.h"
#include "store/actions/StoreOfferAction.h"
#include "store/bundles/StoreBundleLayouts.h"
#include "store/popups/StoreOfferLobbyButton.h"
#include "store/popups/StoreOfferPopup.h"
#include "store/popups/StoreOfferServices.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "ui/popups/PopupID.h"

namespace Corvella::App {

namespace {

constexpr const char* StoreOfferButtonPath = "StoreOfferButton";

// Null when the game is gone or its features are not composed yet; the caller passes that null on
// unchanged.
std::shared_ptr<Tillora::StoreOfferFeature> StoreOfferFeatureOf(const std::shared_ptr<PlayGame>& game) {
    const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
    return features ? features->StoreOfferFeature() : nullptr;
}

// The inventory lives inside the player's record, so the pointer shares the record's ownership:
// whoever holds the inventory keeps the whole record alive.
std::shared_ptr<Tillora::PlayerInventory> StoreOfferInventoryOf(const std::shared_ptr<PlayGame>& game) {
    const auto& record = game ? game->Data()->Record() : nullptr;
    return record ? std::shared_ptr<Tillora::PlayerInventory>(record, &record->Inventory()) : nullptr;
}

class StoreOffersInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        // Held weakly, so that the registered row does not keep the game alive.
        std::weak_ptr<PlayGame> weak = install.Game();
        registrations.Add("StoreOfferAction", [weak](Tillora::PlacementCollection& collection) {
            const auto game = weak.lock();
            Tillora::StoreOfferAction::RegisterPlacements(collection, StoreOfferFeatureOf(game),
                                                          StoreOfferInventoryOf(game));
        });
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        // Chains instead of replacing: the earlier list function moves into the capture before the
        // new one is assigned, and runs first. With two popups listed by it, the offer popup
        // becomes the third. It may be empty, hence the check.
        popups = [inner = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            Tillora::StoreBundleLayouts::Register(loader, nullptr);
            Tillora::StoreOfferPopup::RegisterLayout(loader);
            listed.push_back({Popups::PopupID::store_offer_popup, Tillora::StoreOfferPopup::LayoutKey});
        };
    }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        auto services = std::make_shared<Tillora::StoreOfferServices>();
        services->feature = StoreOfferFeatureOf(game);
        services->placements = game->Data()->Placements();
        // The lobby HUD's coin panel while the lobby shows; the level screen has none to fly to.
        services->coinPanel = []() -> Engine::Transform* {
            // Looked up on each call, since the HUD can come and go after the services are
            // installed. A HUD hidden in the hierarchy counts as none and gives null.
            Tillora::UIVistaraHUD* hud = FoundLobbyHud();
            return hud != nullptr && hud->GetGameObject()->ActiveInHierarchy() ? hud->CoinsPanel() : nullptr;
        };
        services->coinPanelReaction = [] {};
        services->lobbyIconUrl =
            Tillora::ConfigExtensions::GetStoreOfferLobbyIconUrl(game->Data()->Configuration().get());
        // The services are moved away here, so every field must be set above this line.
        Tillora::StoreOfferEnvironment::Install(std::move(services));
        // Set before the early return for a missing button, so that Release takes the services
        // back in that case too.
        installed_ = true;

        const std::shared_ptr<ILobby> lobbyPart = FindLobby();
        LobbyScreen* lobby = lobbyPart ? lobbyPart->Screen() : nullptr;
        Engine::GameObject* button = lobby ? lobby->FindPart(StoreOfferButtonPath) : nullptr;
        if (button == nullptr) {
            Engine::Debug::LogWarning(std::string("The lobby has no store offer button (") + StoreOfferButtonPath +
                                      ")");
            return;
        }
        // After every control the other parts put on the lobby, so that it numbers none of theirs.
        button->GetTransform()->SetAsLastSibling();
        // The view's parts are filled in before the controller receives the view below. The timer
        // label is optional: with no "Timer" child it stays unset.
        auto* view = button->AddComponent<Tillora::StoreOfferLobbyButtonView>();
        view->_button.Reset(button->GetComponent<Engine::UI::Button>());
        if (Engine::GameObject* timer = button->FindChild("Timer")) {
            view->_timerText.Reset(timer->GetComponent<Engine::UI::TextLabel>());
        }
        view->_offlineView.Reset(button->FindChild("Offline"));
        // The controller sits on the lobby (always active) so that it can show the hidden button.
        Engine::GameObject* holder = lobby->GetGameObject();
        auto* controller = holder->AddComponent<Tillora::StoreOfferLobbyButtonController>();
        controller->_buttonContainer.Reset(button);
        controller->SetView(view);
        controller_.Reset(controller);
    }

    void Release(GameInstall&) override {
        // Present may have stopped early for want of a game; then nothing was installed and the
        // environment is left as it is.
        if (installed_) {
            Tillora::StoreOfferEnvironment::Install(nullptr);
            installed_ = false;
        }
        Tillora::StoreOfferAction::SessionStartedFromLevel = false;
        controller_.Reset(nullptr);
    }

private:
    bool installed_ = false;
    Engine::ObjectPtr<Tillora::StoreOfferLobbyButtonController> controller_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeStoreOffersInstaller() {
    return std::make_unique<StoreOffersInstaller>();
}

} // namespace Corvella::App
