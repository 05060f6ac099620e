/*
 * Decides whether a lobby button shows, what its timer reads and what a press raises, working
 * through the view and services it was given. Enable brings the view and shown_ to a known hidden
 * state and hands over to Refresh, which reads the feature, its campaign and the mode anew on each
 * run. Refresh also subscribes itself to the feature's changes, so an event and the regular tick
 * take the same path. OnClick looks the campaign up again and does not rely on shown_.
 */
#include "promotions/threeparted/ThreePartedPromotionButton.h"

#include "promotions/ThreePartedPromotionPlacements.h"

namespace Corvella::Tillora {

ThreePartedPromotionButton::ThreePartedPromotionButton(Kind kind, std::shared_ptr<IThreePartedPromotionButtonView> view,
                                                       ThreePartedPromotionButtonServices services)
    : kind_(kind), view_(std::move(view)), services_(std::move(services)) {}

AppModes ThreePartedPromotionButton::GetMode(std::optional<GameMode> mode) noexcept {
    if (!mode) {
        return AppModes::None;
    }
    switch (*mode) {
    case GameMode::Vistara:
        return AppModes::Vistara;
    case GameMode::Word:
        return AppModes::WordGame;
    case GameMode::Pvp:
        return AppModes::PvpGame;
    case GameMode::SeasonRoom:
        return AppModes::SeasonalRoom;
    default:
        return AppModes::None;
    }
}

// A Stairs campaign drops out at its first claim, a TeamGift one at its last, while the OnePlus
// types stay through their claims.
bool ThreePartedPromotionButton::IsShownFor(Kind kind, const ThreePartedPromotionCampaign& campaign) {
    switch (campaign.Type()) {
    case ThreePartedPromotionType::Default:
        return kind == Kind::Default;
    case ThreePartedPromotionType::Stairs:
        return kind == Kind::XParted && !campaign.IsAnyOfferClaimed();
    case ThreePartedPromotionType::OnePlusOne:
    case ThreePartedPromotionType::OnePlusTwo:
        return kind == Kind::XParted;
    case ThreePartedPromotionType::TeamGift:
        return kind == Kind::TeamGift && !campaign.IsAllOffersClaimed();
    default:
        return false;
    }
}

AppModes ThreePartedPromotionButton::Mode() const {
    return GetMode(services_.CurrentGameMode ? services_.CurrentGameMode() : std::nullopt);
}

void ThreePartedPromotionButton::Enable() {
    // Refresh calls the view only when the result differs from shown_, so both must start out
    // equal; otherwise a view left visible would stay so.
    shown_ = false;
    if (view_) {
        view_->SetEnabled(false);
    }
    Refresh();
}

void ThreePartedPromotionButton::ListenTo(const std::shared_ptr<ThreePartedPromotionFeature>& feature) {
    // Refresh comes here on each run; the same feature keeps its subscription.
    if (feature == listened_.lock()) {
        return;
    }
    listened_ = feature;
    changed_ = feature ? feature->Changed().Subscribe([this] { Refresh(); }) : EventSubscription();
}

void ThreePartedPromotionButton::Refresh() {
    if (!view_) {
        return;
    }
    const auto feature = services_.Feature ? services_.Feature() : nullptr;
    // Done before the enabled check, so a feature that is not ready yet can still bring the button
    // up through its change event.
    ListenTo(feature);
    const auto campaign = feature && feature->IsInitializedAndEnabled() ? feature->ActiveCampaign() : nullptr;
    const bool show = campaign && IsShownFor(kind_, *campaign) && campaign->ShouldShowForMode(Mode());
    if (show != shown_) {
        view_->SetEnabled(show);
        shown_ = show;
    }
    if (!show) {
        return;
    }
    if (campaign->IsUnlimited()) {
        view_->SetTimerEnabled(false);
        return;
    }
    const auto left = campaign->TimeLeft();
    // The cast drops fractions: 900 ms left gives 0, which hides the timer while the button itself
    // stays.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    view_->SetTimerText(services_.TimerText ? services_.TimerText(seconds) : std::to_string(seconds.count()) + "s");
    view_->SetTimerEnabled(seconds.count() > 0);
}

void ThreePartedPromotionButton::OnClick() {
    const auto feature = services_.Feature ? services_.Feature() : nullptr;
    if (!feature || !feature->IsInitializedAndEnabled()) {
        return;
    }
    const AppModes mode = Mode();
    std::shared_ptr<ThreePartedPromotionCampaign> campaign;
    bool found = false;
    if (kind_ == Kind::Default) {
        found = feature->TryUpdateImpressions(mode, ThreePartedPromotionType::Default, campaign);
    } else if (kind_ == Kind::TeamGift) {
        campaign = feature->ActiveCampaign();
        // The same claim rule as in Refresh: a press after the last claim does nothing.
        found = campaign && IsShownFor(kind_, *campaign);
    } else {
        for (const auto type : {ThreePartedPromotionType::Stairs, ThreePartedPromotionType::OnePlusOne,
                                ThreePartedPromotionType::OnePlusTwo}) {
            if (feature->TryUpdateImpressions(mode, type, campaign)) {
                found = true;
                break;
            }
        }
    }
    if (!found || !campaign) {
        return;
    }
    // Needs the campaign before it is moved away below, and is sent even when the placement is not
    // raised.
    auto funnel = feature->SendIconClicked(campaign.get());
    if (services_.InvokeIfNotBusy) {
        services_.InvokeIfNotBusy(ThreePartedPromotionPlacements::Explicit, std::move(campaign), std::move(funnel));
    }
}

} // namespace Corvella::Tillora
