#include "app/LobbyStates.h"

#include "tasks/lobby/LobbyView.h"

#include "framework/states/StateFactory.h"
#include "framework/states/screens/IInAppBadge.h"
#include "framework/states/screens/IInAppMessagesFeature.h"
#include "framework/states/screens/RootStates.h"
#include "framework/states/screens/ScreenStates.h"

namespace Corvella::App {

namespace {

// No in-app messages while the game has no such feature.
class NoInAppMessages final : public States::IInAppMessagesFeature {
public:
    bool HasInAppMessage(std::int32_t) const override { return false; }
    std::shared_ptr<States::IInAppMessageAction> CreateInAppMessageAction(std::int32_t,
                                                                          std::shared_ptr<const Funnel>) override {
        return nullptr;
    }
};

// No in-app badge while the game has no such feature: no view to wait for, no campaign, no change.
class NoInAppBadge final : public States::IInAppBadge {
public:
    std::string Placement() const override { return "Lobby"; }
    Task<> WaitForViewAsync(CancellationToken cancellationToken) override {
        return Task<>::Delay(InfiniteTimeSpan, std::move(cancellationToken));
    }
    EventSubscription SubscribeClicked(std::function<void()>) override { return {}; }
    std::shared_ptr<const Funnel> CreateFunnel(const std::string& placement, const std::string& trigger) override {
        return Funnel::Create(placement, trigger, std::nullopt);
    }
    std::optional<States::InAppBadgeCampaign> FindCampaign(const std::string&) override { return std::nullopt; }
    States::CommandPtr CreateOpenInAppCommand(std::int32_t, std::shared_ptr<const Funnel>) override { return nullptr; }
    void ReportIconClick(const States::InAppBadgeCampaign&) override {}
    Task<> LoadViewAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    void UpdateCampaignShown() override {}
    Task<> WaitForChangeAsync(CancellationToken cancellationToken) override {
        return Task<>::Delay(InfiniteTimeSpan, std::move(cancellationToken));
    }
};

} // namespace

LobbyStatesHost* LobbyStatesHost::Build(Engine::GameObject* parent, std::shared_ptr<Logging::ILoggerFactory> loggers,
                                        std::shared_ptr<States::IPlacementCollection> placements,
                                        std::shared_ptr<IClock> clock) {
    Engine::GameObject* root = Engine::GameObject::Create("LobbyStates", parent);
    // Built inactive, so that the machine first runs once every service is there.
    const bool wasActive = root->ActiveSelf();
    root->SetActive(false);
    auto* host = root->AddComponent<LobbyStatesHost>();
    auto factory = std::make_shared<States::StateFactory>();
    States::ScreenStates::Register(*factory);
    host->updates_ = std::make_shared<UpdateDispatcher>(std::move(clock));
    host->registry_->Add<Logging::ILoggerFactory>(std::move(loggers));
    host->registry_->Add<States::IStateFactory>(std::static_pointer_cast<States::IStateFactory>(factory));
    host->registry_->Add<IUpdateProvider>(host->updates_);
    host->registry_->Add<States::IPlacementCollection>(std::move(placements));
    host->registry_->Add<States::IInAppMessagesFeature>(std::make_shared<NoInAppMessages>());
    host->registry_->Add<States::IInAppBadge>(std::make_shared<NoInAppBadge>());
    host->registry_->Add<Tillora::SharedView<Tillora::LobbyView>>(
        std::make_shared<Tillora::SharedView<Tillora::LobbyView>>());
    auto* view = root->AddComponent<Tillora::LobbyView>();
    view->SetInAppBadgeContainer(Engine::GameObject::Create("InAppBadge", root));
    root->AddComponent<States::LobbyStateMachineAdapter>();
    root->SetActive(wasActive);
    return host;
}

void LobbyStatesHost::Update() {
    if (updates_) {
        updates_->Update();
    }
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
