/*
 * Keeps the lobby button in step with the active campaign and opens the daily bonus popup from a
 * press or a ready message. Update drives a periodic Refresh that reads the campaign afresh and
 * writes the view; Press and OnReady do not rely on what it last drew and ask the services again.
 * Both build a DailyBonusAction without a placement and hand it to InvokeImmediate. SetServices
 * subscribes to the messenger and SetView to the click, each dropping its earlier subscription
 * first, and OnDestroy drops both.
 */
#include "rewards/popups/DailyBonusButtonController.h"

#include "rewards/popups/DailyBonusPopup.h"

#include "features/segments/ISegmentQuery.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include "framework/app/MessengerExtensions.h"

namespace Corvella::Tillora::Presentation {

void DailyBonusButtonController::SetServices(DailyBonusButtonServices services) {
    // The old messenger is held here only through services_, so the registration on it has to go
    // before the new services overwrite it.
    if (registered_ && services_.Messenger) {
        MessengerExtensions::UnregisterAll(*services_.Messenger, *this);
    }
    services_ = std::move(services);
    registered_ = false;
    if (services_.Messenger) {
        registered_ = true;
        MessengerExtensions::Register<DailyBonusReadyMessage, DailyBonusButtonController>(
            *services_.Messenger, *this, [](DailyBonusButtonController& controller, DailyBonusReadyMessage& m) {
                controller.OnReady(m.Campaign());
            });
    }
}

void DailyBonusButtonController::SetView(Engine::GameObject* view) {
    click_.Dispose();
    view_.Reset(view);
    if (view == nullptr) {
        return;
    }
    if (auto* button = view->GetComponent<Engine::UI::Button>()) {
        // The handler holds an engine pointer instead of a bare this, so a click that arrives
        // after the controller is gone finds null and does nothing.
        const Engine::ObjectPtr<DailyBonusButtonController> self(this);
        click_ = button->OnClick().Subscribe([self] {
            if (DailyBonusButtonController* controller = self.Get()) {
                controller->Press();
            }
        });
    }
    Refresh();
}

void DailyBonusButtonController::Refresh() {
    Engine::GameObject* view = view_.Get();
    if (view == nullptr) {
        return;
    }
    const auto feature = services_.Feature ? services_.Feature() : nullptr;
    const auto& campaign = feature && feature->IsInitializedAndEnabled() ? feature->ActiveCampaign() : nullptr;
    const auto segments = services_.Segments ? services_.Segments() : nullptr;
    if (!campaign || campaign->IsExpired() ||
        !DailyBonusExtensions::GetIfLobbyButtonVisible(*campaign, segments.get())) {
        view->SetActive(false);
        return;
    }
    view->SetActive(true);
    const bool waiting = campaign->CanCollectReward();
    if (Engine::GameObject* badge = view->FindChild("Badge")) {
        badge->SetActive(waiting);
    }
    const auto countdown = campaign->CountdownTimer();
    if (Engine::GameObject* timer = view->FindChild("Timer")) {
        timer->SetActive(countdown.count() > 0);
        if (auto* label = timer->GetComponent<Engine::UI::TextLabel>()) {
            label->SetText("Next " + CalendarCountdownText(countdown));
        }
    }
}

void DailyBonusButtonController::Press() {
    // An unset PlacementsBusy counts as idle and lets the press through, while an unset
    // InvokeImmediate below ends it before a funnel is created.
    if (services_.PlacementsBusy && services_.PlacementsBusy()) {
        return;
    }
    const auto feature = services_.Feature ? services_.Feature() : nullptr;
    std::shared_ptr<DailyBonusCampaign> campaign;
    if (!feature || !feature->TryGetCampaign(campaign) || !campaign || !services_.InvokeImmediate) {
        return;
    }
    const auto funnel = feature->CreateFunnel("lobby", "button_clicked");
    services_.InvokeImmediate(std::make_shared<DailyBonusAction>(campaign, nullptr, funnel));
    if (const auto& analytics = feature->AnalyticsAdapter()) {
        analytics->SendIconClicked(*campaign, funnel);
    }
}

void DailyBonusButtonController::OnReady(const std::shared_ptr<const DailyBonusCampaign>& campaign) {
    const auto feature = services_.Feature ? services_.Feature() : nullptr;
    const auto player = services_.Player ? services_.Player() : nullptr;
    if (!campaign || !feature || !player || !services_.InvokeImmediate) {
        return;
    }
    const UtcTime now = feature->TimeProvider()->Now();
    if (!DailyBonusExtensions::IsAutoCollectEnabled(*campaign, player->Level(), DaysSinceInstall(*player, now))) {
        return;
    }
    // An unset check does not block: no IsFarmMode counts as being in the farm, no PlacementsBusy
    // as idle, no PopupShowing as no popup on screen.
    if ((services_.IsFarmMode && !services_.IsFarmMode()) || (services_.PlacementsBusy && services_.PlacementsBusy()) ||
        (services_.PopupShowing && services_.PopupShowing())) {
        return;
    }
    // The message's campaign is the feature's active one.
    const auto& active = feature->ActiveCampaign();
    // The comparison is by object, so a message about a campaign that has since been replaced
    // opens nothing.
    if (active.get() != campaign.get()) {
        return;
    }
    services_.InvokeImmediate(
        std::make_shared<DailyBonusAction>(active, nullptr, feature->CreateFunnel("lobby", "auto_collect")));
}

void DailyBonusButtonController::Update() {
    // The counter starts at 0, so the first frame with a running clock refreshes. Setting it to 1
    // instead of adding 1 means a frame of 3 seconds brings one refresh, not several in a row.
    untilRefresh_ -= Engine::Time::DeltaTime();
    if (untilRefresh_ > 0) {
        return;
    }
    untilRefresh_ = 1.0f;
    Refresh();
}

void DailyBonusButtonController::OnDestroy() {
    click_.Dispose();
    if (registered_ && services_.Messenger) {
        MessengerExtensions::UnregisterAll(*services_.Messenger, *this);
    }
    registered_ = false;
    Engine::Behaviour::OnDestroy();
}

} // namespace Corvella::Tillora::Presentation
