/*
 * Decides whether the store panel shows a card and keeps its countdown current. UpdateState runs
 * on enable and on a new funnel: it asks the services for the feature's card and either hands it
 * to the view or hides the panel. A set campaign_ doubles as the running flag, so Update and
 * UpdateTimer do nothing while it is empty. When the time is up the card is dropped, and the panel
 * stays hidden until UpdateState runs again.
 */
#include "rewards/popups/StampCardController.h"

#include "player/tools/AppTools.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "platform/engine/Time.h"

#include <chrono>
#include <utility>

namespace Corvella::Tillora::Presentation {

// Points the clone at its own copies of the view and popup. It starts without card or funnel;
// UpdateState and SetFunnel fill them in.
void StampCardController::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _view.Reset(map.Remap(_view.Get()));
    ParentPopup.Reset(map.Remap(ParentPopup.Get()));
    campaign_.reset();
    funnel_.reset();
    stampItem_.Reset(nullptr);
    updateTimer_ = 0.0f;
}

void StampCardController::OnEnable() {
    Behaviour::OnEnable();
    UpdateState();
}

void StampCardController::SetFunnel(std::shared_ptr<const Funnel> funnel) {
    funnel_ = std::move(funnel);
    UpdateState();
}

void StampCardController::UpdateState() {
    StampCardView* view = _view.Get();
    if (view == nullptr) {
        return;
    }
    const StampCardPanelServices& services = StampCardPanelEnvironment::Current();
    const std::shared_ptr<StampCardFeature> feature = services.Feature ? services.Feature() : nullptr;
    std::shared_ptr<StampCardCampaign> card;
    if (feature && feature->IsInitializedAndEnabled() && feature->TryGetCampaign(card) && card) {
        campaign_ = card;
        updateTimer_ = 0.0f;
        // The panel is made active before OnShowing fills it, and the timer text is set right
        // after, not a second later.
        view->SetEnabled(true);
        view->OnShowing(card, this);
        UpdateTimer();
        return;
    }
    campaign_.reset();
    view->SetEnabled(false);
}

void StampCardController::Update() {
    if (!campaign_) {
        return;
    }
    updateTimer_ += Engine::Time::DeltaTime();
    // The remainder is dropped, so ticks come slightly more than a second apart: with frames of
    // 0.3 s the sum passes 1 at 1.2 s. The view counts these ticks as idle time.
    if (updateTimer_ > 1.0f) {
        updateTimer_ = 0.0f;
        UpdateTimer();
    }
}

void StampCardController::UpdateTimer() {
    StampCardView* view = _view.Get();
    if (!campaign_ || view == nullptr) {
        return;
    }
    const auto left = std::chrono::duration_cast<SkuDuration>(campaign_->TimeLeft());
    view->SetTimer(AppTools::GetLocalizedTimerString(left, nullptr));
    if (left <= SkuDuration::zero()) {
        campaign_.reset();
        view->SetEnabled(false);
    }
}

bool StampCardController::CanShowVideo() const {
    const StampCardPanelServices& services = StampCardPanelEnvironment::Current();
    // RunRewardedVideo is checked too, because OnAdsClick does nothing without it and the button
    // would be dead.
    return services.CanShowRewardedVideo && services.RunRewardedVideo && services.CanShowRewardedVideo(VideoPlacement);
}

void StampCardController::AddStampItemAdsListener(StampItem& slot) {
    stampItem_.Reset(&slot);
    Engine::ObjectPtr<StampCardController> self(this);
    // Assigning replaces the slot's earlier handler, so showing the card again does not stack
    // clicks.
    slot.OnAdsClick = [self] {
        if (StampCardController* controller = self.Get()) {
            controller->OnAdsClick();
        }
    };
}

void StampCardController::OnAdsClick() {
    const StampCardPanelServices& services = StampCardPanelEnvironment::Current();
    if (!services.RunRewardedVideo) {
        return;
    }
    // What the video needs is copied: the store popup hides as the video starts.
    const std::shared_ptr<const Funnel> funnel = funnel_ ? funnel_ : Funnel::CreateDefault();
    const auto run = services.RunRewardedVideo;
    if (Popups::APopup* popup = ParentPopup.Get(); popup != nullptr && popup->IsShowing()) {
        popup->Hide(true);
    }
    run(VideoPlacement, VideoSender, StampCardCampaign::RewardForAds(), funnel);
}

void StampCardController::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    StampCardView::RegisterLayout(loader);
    using Popups::PopupLayouts;
    loader.RegisterComponent("StampCardController",
                             [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
                                 auto* controller = go.AddComponent<StampCardController>();
                                 PopupLayouts::Reference(go, c, "_view", later, controller->_view);
                             });
}

} // namespace Corvella::Tillora::Presentation
