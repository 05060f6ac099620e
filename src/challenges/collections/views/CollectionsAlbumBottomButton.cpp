/*
 * Keeps the lobby's album button in step with the album by polling. Bind, OnEnable and a timer in
 * Update all lead to Refresh, which reads the album's state and pushes it to the view. The badge
 * rule also stores the player's start level, so a refresh is not purely a read. Until Bind gives a
 * view, Refresh does nothing.
 */
#include "challenges/collections/views/CollectionsAlbumBottomButton.h"

#include "platform/engine/Time.h"

namespace Corvella::Tillora {

void CollectionsAlbumBottomButtonController::Bind(ICollectionsAlbumButtonView* view,
                                                  CollectionsAlbumBottomButtonServices services) {
    view_ = view;
    services_ = std::move(services);
    if (view_ != nullptr) {
        // The tooltip is written only here, so a later change of the unlock level shows after the
        // next Bind.
        view_->SetTooltipText(TooltipText());
    }
    Refresh();
}

std::int32_t CollectionsAlbumBottomButtonController::RemoteInt(const char* key, std::int32_t defaultValue) const {
    return services_.RemoteInt ? services_.RemoteInt(key, defaultValue) : defaultValue;
}

void CollectionsAlbumBottomButtonController::Refresh() {
    if (view_ == nullptr) {
        return;
    }
    const auto& album = services_.Album;
    const bool running = album && album->IsInitializedAndEnabled();
    view_->SetVisible(running);
    if (!running) {
        return;
    }
    const bool locked = album->ActiveCampaigns().empty();
    const bool paused = album->IsPaused();
    view_->SetLocked(locked);
    // The rule is evaluated before the pause is looked at, so the start level is stored even while
    // the album is paused.
    view_->SetNewBadgeActive(NewBadgeRuleHolds() && !paused);
    view_->SetOffline(paused);
}

// With a start level of 60 and a count of 50 the badge holds up to a last won level of 110 and
// ends at 111.
bool CollectionsAlbumBottomButtonController::NewBadgeRuleHolds() {
    const auto& album = services_.Album;
    if (!album || album->ActiveCampaigns().empty() || !services_.LastWonLevel) {
        return false;
    }
    const std::int32_t lastWon = services_.LastWonLevel();
    const std::int32_t count = RemoteInt(NewBadgeLevelCountKey, NewBadgeLevelCountDefault);
    // The last won level is passed as the fallback, so equality below covers a player with no
    // stored start.
    const std::int32_t start = services_.Helper ? services_.Helper->GetStartLevel(lastWon) : lastWon;
    if (start == lastWon && services_.Helper) {
        services_.Helper->SetStartLevel(lastWon);
    }
    // Summed in 64 bits, so a huge remote count can't overflow.
    return static_cast<std::int64_t>(count) + start >= lastWon;
}

std::string CollectionsAlbumBottomButtonController::TooltipText() const {
    std::string text =
        services_.Localize ? services_.Localize(LockedTooltipKey, LockedTooltipDefault) : LockedTooltipDefault;
    const std::string level = std::to_string(RemoteInt(UnlockAfterLevelKey, UnlockAfterLevelDefault));
    // The search resumes after the inserted number, so replaced text is never scanned again.
    for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + level.size())) {
        text.replace(at, 3, level);
    }
    return text;
}

void CollectionsAlbumBottomButtonController::OnClick() {
    if ((services_.IsBusy && services_.IsBusy()) || !services_.Album) {
        return;
    }
    // The funnel is created before the pause check, and the same one goes to the album popup and
    // to analytics.
    const auto funnel = services_.Album->CreateFunnel("lobby_icon", "icon_clicked");
    if (services_.Album->IsPaused()) {
        if (services_.ShowNoConnection) {
            services_.ShowNoConnection();
        }
        return;
    }
    if (services_.OpenAlbum) {
        services_.OpenAlbum(funnel);
    }
    const auto campaigns = services_.Album->ActiveCampaigns();
    if (!campaigns.empty() && services_.Album->AnalyticsAdapter()) {
        services_.Album->AnalyticsAdapter()->SendIconClicked(campaigns, funnel);
    }
}

void CollectionsAlbumBottomButtonController::Update() {
    sinceRefresh_ += Engine::Time::DeltaTime();
    if (sinceRefresh_ >= RefreshSeconds) {
        sinceRefresh_ = 0;
        Refresh();
    }
}

} // namespace Corvella::Tillora
