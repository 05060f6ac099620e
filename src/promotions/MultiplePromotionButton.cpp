/*
 * Decides from the current feature and game mode whether the promotion's button is visible, and
 * tells the view of visibility and the built-in icon only when they change. Enable resets the
 * remembered view state and refreshes at once; later refreshes compare against that state. A press
 * reads the feature and the mode afresh instead of relying on the last refresh, builds a funnel,
 * reports it and hands it to the placement.
 */
#include "promotions/MultiplePromotionButton.h"

#include "promotions/MultiplePromotionAnalytics.h"

namespace Corvella::Tillora {

MultiplePromotionButton::MultiplePromotionButton(std::shared_ptr<IMultiplePromotionButtonView> view,
                                                 MultiplePromotionButtonServices services)
    : view_(std::move(view)), services_(std::move(services)) {}

// The view is hidden directly because, with shown_ already false, a refresh that also decides on
// hidden makes no SetEnabled call.
void MultiplePromotionButton::Enable() {
    shown_ = false;
    imageChanged_ = true;
    imageLoaded_ = false;
    if (view_) {
        view_->SetEnabled(false);
    }
    Refresh();
}

void MultiplePromotionButton::Refresh() {
    const auto feature = services_.Feature ? services_.Feature() : nullptr;
    if (!feature || !view_) {
        return;
    }
    const MultiplePromotionData* promotion = feature->GetSelectedPromotionData();
    if (promotion != nullptr && !imageLoaded_) {
        if (imageChanged_) {
            view_->SetImageSprite(promotion->Type);
            imageChanged_ = false;
        }
        if (promotion->IconAsset && !promotion->IconAsset->empty()) {
            // Set when the load is requested, not when the icon arrives, so repeated refreshes ask
            // for it once per Enable.
            imageLoaded_ = true;
            view_->LoadIcon(*promotion->IconAsset, feature->Logger());
        }
    }
    // A mode outside the four below leaves show false and source_ as it was.
    bool show = false;
    if (promotion != nullptr && feature->IsFeatureAndDateEnabled()) {
        const std::int32_t mode = services_.GameMode ? services_.GameMode() : 0;
        if (mode == WordMode || mode == WordWithBonusMode) {
            source_ = "in_level";
            show = HasFlag(promotion->m, AppModes::WordGame);
        } else if (mode == SeasonalRoomMode) {
            source_ = "seasonal";
            show = HasFlag(promotion->m, AppModes::SeasonalRoom);
        } else if (mode == FarmMode) {
            source_ = "lobby";
            show = HasFlag(promotion->m, AppModes::Vistara);
        }
    }
    if (show != shown_) {
        view_->SetEnabled(show);
        shown_ = show;
    }
    if (!show) {
        return;
    }
    if (const std::chrono::seconds left = feature->TimeLeft(); left.count() > 0 && services_.TimerText) {
        view_->SetTimerText(services_.TimerText(left));
    }
    view_->SetTimerEnabled(!feature->IsPromotionClaimed());
}

void MultiplePromotionButton::OnClick() {
    const auto feature = services_.Feature ? services_.Feature() : nullptr;
    const MultiplePromotionData* promotion = feature ? feature->GetSelectedPromotionData() : nullptr;
    if (promotion == nullptr) {
        return;
    }
    const std::int32_t mode = services_.GameMode ? services_.GameMode() : 0;
    auto funnel = Funnel::Create(
        std::to_string(mode), std::string("icon_clicked"),
        std::string(promotion->Type == MultiPromotionType::Puzzle ? "puzzle_promotion" : "multi_promotion"));
    // Reported before the funnel is moved into the call below, and even when that call drops the
    // press because the queue is busy.
    if (services_.Analytics) {
        MultiplePromotionAnalytics::SendIconClicked(*services_.Analytics, *feature, *funnel,
                                                    services_.GameFunnelId ? services_.GameFunnelId() : std::string());
    }
    if (services_.InvokeIfNotBusy) {
        services_.InvokeIfNotBusy(Placement, std::move(funnel));
    }
}

} // namespace Corvella::Tillora
