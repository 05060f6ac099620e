/*
 * Assembles the object that runs a screen's state machine, decides when it first becomes active,
 * and holds the lobby's opening cover until the farm can be seen. Build adds the host, the view,
 * the badge's place and the adapter to an inactive object, then either restores its activity or
 * leaves a starter on the parent to activate it later. The lobby and level builders differ in
 * view, adapter, name and badge place, and only the lobby passes a start condition. The opening
 * screen moves one way, from waiting to covering to dropped.
 */
#include "app/LobbyStates.h"

#include "tasks/lobby/LobbyView.h"
#include "wordgame/level/LevelView.h"

#include "framework/states/screens/RootStates.h"
#include "platform/ui/RectTransform.h"

namespace Corvella::App {

template <typename View, typename Adapter>
ScreenStatesHost* ScreenStatesHost::Build(const char* name, Engine::GameObject* parent,
                                          std::shared_ptr<IServiceProvider> services, Engine::Vector2 badgeAt,
                                          std::function<bool()> shown) {
    Engine::GameObject* root = Engine::GameObject::Create(name, parent);
    // Built inactive, so that the machine first runs once every service is there.
    const bool wasActive = root->ActiveSelf();
    root->SetActive(false);
    // Spread over the parent, so that the badge's place reads from the screen's top left corner.
    root->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* host = root->AddComponent<ScreenStatesHost>();
    // Filled before the adapter is added and the object activated, because until then the host
    // answers each service request with an empty object.
    host->services_ = std::move(services);
    auto* view = root->AddComponent<View>();
    // The badge's place on the screen, shown only while a badge is.
    Engine::GameObject* badge = Engine::GameObject::Create("InAppBadge", root);
    badge->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0, 1}, {0, 1}, badgeAt, {160, 200});
    badge->SetActive(false);
    view->SetInAppBadgeContainer(badge);
    root->AddComponent<Adapter>();
    if (shown) {
        // The starter sits on the parent because the root is still inactive and cannot be the one
        // to wake itself.
        auto* starter = parent->AddComponent<ScreenStatesStarter>();
        starter->machine.Reset(root);
        starter->shown = std::move(shown);
    } else {
        root->SetActive(wasActive);
    }
    return host;
}

// Polls shown each frame until its first true. The flag is set before the activation, so the start
// is tried once only, and a screen hidden and shown again does not pass here a second time.
void ScreenStatesStarter::Update() {
    if (started_ || !shown || !shown()) {
        return;
    }
    started_ = true;
    if (Engine::GameObject* object = machine.Get()) {
        object->SetActive(true);
    }
}

ScreenStatesHost* ScreenStatesHost::BuildLobby(Engine::GameObject* parent, std::shared_ptr<IServiceProvider> services,
                                               std::function<bool()> shown) {
    return Build<Tillora::LobbyView, States::LobbyStateMachineAdapter>("LobbyStates", parent, std::move(services),
                                                                       {110, -560}, std::move(shown));
}

ScreenStatesHost* ScreenStatesHost::BuildLevel(Engine::GameObject* parent, std::shared_ptr<IServiceProvider> services) {
    return Build<Tillora::LevelView, States::LevelStateMachineAdapter>("LevelStates", parent, std::move(services),
                                                                       {110, -720});
}

void LobbyOpeningScreen::Cover() {
    if (covering_ || dropped_) {
        return;
    }
    // Without a farm UI the covering flag stays false, so a later call can still cover; after the
    // drop no call does.
    if (Tillora::VistaraUIController* ui = farmUi.Get()) {
        covering_ = true;
        ui->Init();
    }
}

void LobbyOpeningScreen::Update() {
    if (!covering_ || dropped_) {
        return;
    }
    Tillora::VistaraUIController* ui = farmUi.Get();
    // An opening canvas that something else has made inactive counts as a drop. With no controller
    // or no canvas this is false, and farmPresented alone decides.
    const bool downloadDropped = ui && ui->openingImageCanvas && !ui->openingImageCanvas->GetGameObject()->ActiveSelf();
    if (downloadDropped || (farmPresented && farmPresented())) {
        dropped_ = true;
        covering_ = false;
        if (ui) {
            ui->DisableOpeningScreen();
        }
    }
}

} // namespace Corvella::App
