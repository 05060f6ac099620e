/*
 * Builds the lobby's video gift as a small object tree under the lobby screen: a pink shape with a
 * button, a label and a timer, a view that points at them, a gift source and a controller. Present
 * builds the tree once and Release destroys it, with one held pointer to the tree's root telling
 * both whether it exists. The controller gets its clock and messenger from the install's facts,
 * and reaches the game's placements through a hook that holds the game weakly.
 */
#include "app/compose/FarmVideoGiftInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/GiftsInstaller.h"

#include "app/LobbyScreen.h"
#include "app/PlayGame.h"

#include "placements/PlacementCollection.h"
#include "player/tools/AppTools.h"
#include "rewards/popups/VistaraRvGiftController.h"

#include "platform/engine/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include "app/compose/ILobby.h"

namespace Corvella::App {

namespace {

using Tillora::Presentation::VistaraRvGiftController;
using Tillora::Presentation::VistaraRvGiftServices;

// The new object is a child of the parent and stretched over it, so the text fills whatever it
// labels; the returned pointer is only borrowed, as the component belongs to that object.
Engine::UI::TextLabel* AddLabel(Engine::GameObject& parent, const char* name, const char* text) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    object->AddComponent<Engine::UI::RectTransform>()->Stretch();
    auto* label = object->AddComponent<Engine::UI::TextLabel>();
    label->SetText(text);
    return label;
}

class FarmVideoGiftInstaller final : public GameInstaller {
public:
    // Does nothing without a game or a lobby, or when the gift is already built, so a repeated
    // call adds no second one.
    void Present(GameInstall& install) override {
        const auto game = install.Game();
        LobbyScreen* lobby = game ? FoundLobbyScreen() : nullptr;
        if (!game || lobby == nullptr || root_) {
            return;
        }
        // Built inactive, so that the controller wakes with its view, source and services in place.
        Engine::GameObject* root = Engine::GameObject::Create("VideoGift", lobby->GetGameObject());
        root->SetActive(false);
        root->AddComponent<Engine::UI::RectTransform>()->Stretch();
        // Held before the rest is built, as this pointer is what the guard above and Release go
        // by.
        root_.Reset(root);

        Engine::GameObject* gift = Engine::GameObject::Create("Gift", root);
        auto* rect = gift->AddComponent<Engine::UI::RectTransform>();
        // Both anchors sit at the parent's middle, so the gift does not stretch with the lobby as
        // its root does.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({160, 120});
        gift->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{1.0f, 0.55f, 0.75f, 1.0f});
        auto* view = root->AddComponent<Tillora::InGameRVGiftView>();
        view->gift.Reset(gift);
        view->button.Reset(gift->AddComponent<Engine::UI::Button>());
        view->kindText.Reset(AddLabel(*gift, "Kind", "Video gift"));
        Engine::GameObject* timer = Engine::GameObject::Create("Timer", gift);
        timer->AddComponent<Engine::UI::RectTransform>()->Stretch();
        view->timer.Reset(timer);
        view->timerText.Reset(AddLabel(*timer, "Time", ""));
        // Switched off on its own, so activating the root at the end wakes the controller and
        // still leaves the gift hidden.
        gift->SetActive(false);

        auto* source = root->AddComponent<Tillora::InGameRvPopupController>();
        source->Clock = install.Facts().Clock;
        source->Source = MakeFarmVideoGiftSource(install);
        auto* controller = root->AddComponent<VistaraRvGiftController>();
        VistaraRvGiftServices services;
        services.Messenger = install.Facts().Messenger;
        services.Clock = install.Facts().Clock;
        // The hook outlives this call inside the controller; a shared pointer there would keep the
        // game alive.
        const std::weak_ptr<PlayGame> weak = game;
        services.Enqueue = [weak](std::shared_ptr<Tillora::PlacementAction> action, std::int32_t priority) {
            // An action that comes after the game has ended, or while it has no placements, is
            // dropped.
            if (const auto held = weak.lock(); held && held->Data()->Placements()) {
                held->Data()->Placements()->Invoke(std::move(action), priority);
            }
        };
        services.CreateFunnel = [](const std::string& source, const std::string& trigger) {
            return Funnel::Create(source, trigger, std::string("InGameRVGift"));
        };
        services.TimerText = [](std::chrono::seconds left) {
            return Tillora::AppTools::GetLocalizedTimerString(left, nullptr);
        };
        controller->SetServices(std::move(services));
        root->SetActive(true);
    }

    void Release(GameInstall&) override {
        // Present may have returned early, and then there is nothing to destroy.
        if (Engine::GameObject* root = root_.Get()) {
            Engine::Object::Destroy(root);
        }
        // Emptied so that a later Present can build the gift again.
        root_.Reset(nullptr);
    }

private:
    Engine::ObjectPtr<Engine::GameObject> root_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeFarmVideoGiftInstaller() {
    return std::make_unique<FarmVideoGiftInstaller>();
}

} // namespace Corvella::App
