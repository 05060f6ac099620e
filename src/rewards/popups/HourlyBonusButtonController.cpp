/*
 * Turns the campaign's state into calls on the view, and a press into a collection. Refresh reads
 * the campaign afresh and keeps no state of its own, so it can run at any moment and repeat.
 * OnPressed collects first, then hands the rest to a callback that the placement may run much
 * later, when this controller may be gone.
 */
#include "rewards/popups/HourlyBonusButtonController.h"

namespace Corvella::Tillora::Presentation {

void HourlyBonusButtonController::Awake() {
    SetUpdateInterval(1.0f);
    FeatureController::Awake();
}

void HourlyBonusButtonController::OnViewLoaded() {
    // The handler holds an object pointer, not a bare this, and looks the controller up at each
    // press, so a press after its destruction does nothing.
    const Engine::ObjectPtr<HourlyBonusButtonController> self(this);
    pressed_ = View()->Pressed().Subscribe([self] {
        if (HourlyBonusButtonController* controller = self.Get()) {
            controller->OnPressed();
        }
    });
    Refresh();
}

void HourlyBonusButtonController::OnDestroy() {
    pressed_.Dispose();
    FeatureController::OnDestroy();
}

void HourlyBonusButtonController::Refresh() {
    HourlyBonusButtonView* view = View();
    if (view == nullptr) {
        return;
    }
    std::shared_ptr<HourlyBonusCampaign> campaign;
    const bool farm = services_.IsFarmMode && services_.IsFarmMode();
    if (!farm || !Feature() || !Feature()->TryGetCampaign(campaign)) {
        view->SetDisabled();
        view->SetVisibility(false);
        return;
    }
    view->SetVisibility(true);
    if (!campaign->CanCollectReward()) {
        view->ShowTimer();
        view->SetProgress(campaign->CountdownTimer(), campaign->Period());
    } else {
        view->ShowCollectButton();
    }
    view->SetDoubleBonus(services_.DoubleBonusHeld ? static_cast<int>(services_.DoubleBonusHeld()) : 0);
}

void HourlyBonusButtonController::OnPressed() {
    std::shared_ptr<HourlyBonusCampaign> campaign;
    if (!Feature() || !Feature()->TryGetCampaign(campaign)) {
        return;
    }
    const auto funnel = Funnel::Create(services_.GameModeId ? services_.GameModeId() : std::string(), "icon_clicked",
                                       Feature()->AnalyticsTag());
    if (const auto& analytics = Feature()->AnalyticsAdapter()) {
        analytics->SendIconClicked(campaign.get(), funnel);
    }
    std::shared_ptr<const SkuBundle> reward;
    // A refused collection or a null reward ends the press here: nothing is reported as collected
    // and no placement runs.
    if (!campaign->TryCollectReward(funnel, reward) || !reward) {
        return;
    }
    if (services_.Collected) {
        services_.Collected(*reward);
    }
    const Engine::ObjectPtr<HourlyBonusButtonController> self(this);
    // Captures the shared reward and funnel, which keeps both alive until the placement ends. If
    // the controller has gone by then, only the presentation is skipped: the reward was collected
    // before.
    auto done = [self, reward, funnel] {
        HourlyBonusButtonController* controller = self.Get();
        if (controller == nullptr) {
            return;
        }
        if (HourlyBonusButtonView* view = controller->View()) {
            view->PlayCollectAnimation(*reward);
        }
        if (controller->services_.Presented) {
            controller->services_.Presented(*reward, funnel);
        }
    };
    if (services_.InvokePlacement) {
        services_.InvokePlacement(Placement, funnel, std::move(done));
    } else {
        done();
    }
}

} // namespace Corvella::Tillora::Presentation
