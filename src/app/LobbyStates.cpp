#include "app/LobbyStates.h"

#include "tasks/lobby/LobbyView.h"

#include "framework/states/screens/RootStates.h"
#include "platform/ui/RectTransform.h"

namespace Corvella::App {

LobbyStatesHost* LobbyStatesHost::Build(Engine::GameObject* parent, std::shared_ptr<IServiceProvider> services) {
    Engine::GameObject* root = Engine::GameObject::Create("LobbyStates", parent);
    // Built inactive, so that the machine first runs once every service is there.
    const bool wasActive = root->ActiveSelf();
    root->SetActive(false);
    auto* host = root->AddComponent<LobbyStatesHost>();
    host->services_ = std::move(services);
    auto* view = root->AddComponent<Tillora::LobbyView>();
    // The badge's place on the farm, shown only while a badge is.
    Engine::GameObject* badge = Engine::GameObject::Create("InAppBadge", root);
    badge->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0, 1}, {0, 1}, {110, -560}, {160, 200});
    badge->SetActive(false);
    view->SetInAppBadgeContainer(badge);
    root->AddComponent<States::LobbyStateMachineAdapter>();
    root->SetActive(wasActive);
    return host;
}

void LobbyOpeningScreen::Cover() {
    if (covering_ || dropped_) {
        return;
    }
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
