/*
 * Turns the state of the rolling puzzle's feature into calls on a view, and a press into a queued
 * popup action. Updates and presses both ask the services for the feature anew, so a replaced
 * feature is picked up without building this object again. Scene objects are reached only through
 * the view, and without a view an update does nothing.
 */
#include "promotions/popups/RollingPuzzleLobbyButton.h"

#include "promotions/rolling/RollingPuzzleAction.h"

#include "placements/PlacementActionQueue.h"

namespace Corvella::Tillora {

RollingPuzzleLobbyButton::RollingPuzzleLobbyButton(std::shared_ptr<IRollingPuzzleLobbyButtonView> view,
                                                   RollingPuzzleLobbyButtonServices services)
    : view_(std::move(view)), services_(std::move(services)) {}

std::shared_ptr<Rolling::RollingPuzzleCampaign> RollingPuzzleLobbyButton::Campaign() const {
    const auto feature = services_.Feature ? services_.Feature() : nullptr;
    std::shared_ptr<Rolling::RollingPuzzleCampaign> campaign;
    if (!feature || !feature->TryGetCampaign(campaign)) {
        return nullptr;
    }
    return campaign;
}

void RollingPuzzleLobbyButton::UpdateState() {
    if (!view_) {
        return;
    }
    const auto feature = services_.Feature ? services_.Feature() : nullptr;
    // Set before the campaign check, so the offline look stays current even while the button is
    // hidden.
    view_->SetOffline(feature && feature->IsPaused());
    const auto campaign = Campaign();
    shown_ = campaign && campaign->ShowLobbyIcon();
    view_->SetContainerActive(shown_);
    if (!shown_) {
        return;
    }
    // The cast truncates toward zero: 59.9 s left counts as 59, shown as "59s" when no TimerText
    // service is given.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(campaign->TimeLeft());
    view_->SetTimerText(services_.TimerText ? services_.TimerText(left) : std::to_string(left.count()) + "s");
    const Rolling::RollingPuzzleOffer* current = campaign->CurrentOffer();
    view_->SetAttentionActive(current != nullptr && current->GetType(false) == MultiPromotionOfferType::Free);
    if (!iconSet_) {
        iconSet_ = true;
        view_->SetIconUrl(campaign->LobbyIconUrl());
    }
}

void RollingPuzzleLobbyButton::OnPressed() {
    const auto placements = services_.Placements.lock();
    const auto feature = services_.Feature ? services_.Feature() : nullptr;
    // A press while the placements are busy is dropped, not remembered for later.
    if (!placements || placements->IsBusy() || !feature) {
        return;
    }
    const auto campaign = Campaign();
    if (!campaign) {
        return;
    }
    auto funnel = feature->SendIconClicked(campaign.get());
    placements->DefaultQueue()->Add(
        std::make_shared<Rolling::RollingPuzzleAction>(campaign, true, nullptr, std::move(funnel)), 0);
}

} // namespace Corvella::Tillora
