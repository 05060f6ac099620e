/*
 * Chooses which badges run, finds the one each screen shows and remembers those used up by a
 * click. `FilterCampaigns` picks the candidates and `TryGetCampaignNoUpdate` later searches the
 * running ones, so selection and display are separate steps. `ShouldBeActive` is the eligibility
 * test shared by activation, selection and the lookup that may select again. A click goes from the
 * campaign to the feature, which owns the set of used ids that this test reads.
 */
#include "promotions/badges/InAppBadgesFeature.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "backend/images/ImageLoaderExtensions.h"
#include "features/framework/UrlResolver.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <chrono>

namespace Corvella::Tillora::Badges {

namespace {

// Placements are bit sets, and one common bit is enough: 3 shares with both 1 and 2, while 1 and 2
// share nothing.
bool Shares(InAppBadgePlacement a, InAppBadgePlacement b) {
    return (static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b)) != 0;
}

std::string TextOf(const std::shared_ptr<InAppBadgeCampaign>& campaign) {
    return campaign ? campaign->ToString() : "(null)";
}

} // namespace

// --- the campaign

InAppBadgeCampaign::InAppBadgeCampaign(InAppBadgesFeature& feature, const InAppBadgeDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature), placement_(record.p), hideCondition_(record.hc),
      inAppId_(record.i), tooltipLocalizedKey_(record.tl), tooltipDefaultText_(record.tt.value_or("")),
      hideTextBackground_(record.htbg) {
    // Checked before `*record.u` is read below; throwing from the constructor means no campaign
    // without an image comes into being.
    if (!record.u) {
        throw ArgumentException("The badge has no image address", "ImageUrl");
    }
    // A relative address is a path of the content server, put after the base the feature resolves against.
    imageId_ = Assets::ImageId("in_app_badge_" + std::to_string(record.id),
                               Features::UrlResolver::ResolveRelative(feature.ContentUrlResolver().get(), *record.u));
}

bool InAppBadgeCampaign::IncludesPlacement(InAppBadgePlacement placement) const noexcept {
    return Shares(placement_, placement);
}

void InAppBadgeCampaign::OnIconClick(const std::shared_ptr<const Funnel>& funnel) {
    feature_.OnIconClick(*this, funnel);
}

// Adds the badge's own eligibility to the framework's conditions; both must hold.
bool InAppBadgeCampaign::CanActivate(UtcTime now) {
    return feature_.ShouldBeActive(*this) && FeatureCampaignOf::CanActivate(now);
}

// The end time itself is already too late.
bool InAppBadgeCampaign::TryDeserialize(UtcTime now, const InAppBadgeState&) {
    return now < EndTime();
}

// --- the feature

Features::FeatureOptions InAppBadgesFeature::DefaultOptions() {
    Features::FeatureOptions options;
    options.Tag = FeatureTag;
    options.AnalyticsTag = FeatureTag;
    options.SerializationKey = FeatureTag;
    return options;
}

InAppBadgesFeature::InAppBadgesFeature(std::shared_ptr<Features::IFeatureContext> context,
                                       std::shared_ptr<Features::IFeatureDependency> dependency,
                                       const Features::FeatureOptions& options,
                                       std::shared_ptr<Assets::IImageLoader> imageLoader, HasInAppPredicate hasInApp)
    : MultiCampaignFeature(std::move(context), std::move(dependency), &options, -1),
      imageLoader_(std::move(imageLoader)), hasInApp_(std::move(hasInApp)) {}

// Without a `hasInApp` function `HasInApp` is false for every id, so no badge is eligible.
bool InAppBadgesFeature::ShouldBeActive(const InAppBadgeCampaign& campaign) const {
    return HasInApp(campaign.InAppId()) && !usedBadges_.contains(campaign.Id());
}

std::shared_ptr<InAppBadgeCampaign> InAppBadgesFeature::TryGetCampaignNoUpdate(InAppBadgePlacement placement) const {
    std::shared_ptr<InAppBadgeCampaign> found;
    for (const auto& campaign : ActiveCampaigns()) {
        // Keeps the lowest id whatever the order of the list: if 7 is met first and 4 also fits, 4
        // replaces it.
        if (campaign->IsActive() && campaign->IncludesPlacement(placement) &&
            (!found || campaign->Id() < found->Id())) {
            found = campaign;
        }
    }
    return found;
}

std::shared_ptr<InAppBadgeCampaign> InAppBadgesFeature::TryGetUpdatedCampaign(InAppBadgePlacement placement) {
    if (!IsInitializedAndEnabled()) {
        return nullptr;
    }
    auto campaign = TryGetCampaignNoUpdate(placement);
    // The badge found may have been clicked away, or its message may have ended, since it was
    // selected. Selection is repeated at most once and the second result is returned as it is, so
    // this cannot loop. Finding no badge at all does not start a new selection.
    if (campaign && !ShouldBeActive(*campaign)) {
        StartNewCampaigns();
        campaign = TryGetCampaignNoUpdate(placement);
    }
    return campaign;
}

void InAppBadgesFeature::OnIconClick(InAppBadgeCampaign& badge, const std::shared_ptr<const Funnel>& funnel) {
    // Analytics are optional, and the click takes effect without them; a missing funnel is sent as
    // empty strings.
    if (const auto events = Analytics()) {
        Analytics::AnalyticsEventBuilder event(*events, "icon_clicked");
        event.AddParameter("source", funnel ? funnel->Source() : std::string());
        event.AddParameter("trigger", funnel ? funnel->Trigger() : std::string());
        event.AddParameter("type", funnel ? funnel->Type() : std::string());
        event.Send();
    }
    if (badge.HideCondition() == InAppBadgeHideCondition::OnClick) {
        // The id goes in before the change is signalled, so that whatever reacts to the signal or
        // saves the state already sees the badge as used.
        usedBadges_.insert(badge.Id());
        SetChangedAndDirty();
    }
}

void InAppBadgesFeature::OnChanged() {
    MultiCampaignFeature::OnChanged();
    auto lobby = TryGetUpdatedCampaign(InAppBadgePlacement::Lobby);
    auto level = TryGetUpdatedCampaign(InAppBadgePlacement::Level);
    // Compares campaign pointers, so the log gets a line only when one of the two screens has
    // switched to another campaign or to none.
    if (lobby != lobbyCampaign_ || level != levelCampaign_) {
        lobbyCampaign_ = std::move(lobby);
        levelCampaign_ = std::move(level);
        Logger()->LogInformation("Campaigns updated. Level: {levelCampaign}, Lobby: {lobbyCampaign}",
                                 TextOf(levelCampaign_), TextOf(lobbyCampaign_));
    }
}

std::shared_ptr<InAppBadgesFeatureState> InAppBadgesFeature::GetSerializableState() {
    auto state = std::make_shared<InAppBadgesFeatureState>();
    // Makes `ub` present even when no badge is used: the saved list is then empty, not absent.
    state->ub.emplace();
    for (const std::int32_t id : usedBadges_) {
        std::shared_ptr<InAppBadgeCampaign> configured;
        // Ids without a configured campaign are left out of the saved state but stay in
        // `usedBadges_` until the next fetch. `configured` only receives the lookup's result and
        // is not read.
        if (Campaigns().TryGetCampaign(id, configured)) {
            state->ub->push_back(id);
        }
    }
    return state;
}

Task<> InAppBadgesFeature::FetchWithStateAsync(std::shared_ptr<InAppBadgesFeatureState> state,
                                               CancellationToken token) {
    // The fetched state replaces the used ids and is not merged with them; a null state leaves
    // none used. This has to come before the base call, which takes `state` by move and should
    // find the used ids in place if it selects campaigns.
    usedBadges_.clear();
    if (state) {
        for (const std::int32_t id : state->UsedBadgeIds()) {
            usedBadges_.insert(id);
        }
    }
    if (imageLoader_) {
        for (const auto& campaign : ActiveCampaigns()) {
            Assets::ImageLoaderExtensions::StartImagePrewarming(imageLoader_, campaign->ImageId(), Logger(),
                                                                AsyncActionPriority::BackgroundLf,
                                                                std::chrono::nanoseconds::zero(), CancellationToken());
        }
    }
    return MultiCampaignFeature::FetchWithStateAsync(std::move(state), std::move(token));
}

std::vector<InAppBadgesFeature::CampaignPtr> InAppBadgesFeature::FilterCampaigns(UtcTime time) {
    CampaignPtr lobby;
    CampaignPtr level;
    for (const auto& candidate : Campaigns().Filter(time)) {
        // The first eligible candidate in the filter's order wins each screen. Given 9 (lobby
        // only), then 4 (both screens), 9 is taken for the lobby and 4 for the level. Once both
        // run, the lobby shows 4, because the display lookup goes by lowest id.
        if (!lobby && candidate->IncludesPlacement(InAppBadgePlacement::Lobby) && ShouldBeActive(*candidate)) {
            lobby = candidate;
        }
        if (!level && candidate->IncludesPlacement(InAppBadgePlacement::Level) && ShouldBeActive(*candidate)) {
            level = candidate;
        }
    }
    std::vector<CampaignPtr> chosen;
    if (lobby) {
        chosen.push_back(lobby);
    }
    // A badge chosen for both screens is listed once.
    if (level && level != lobby) {
        chosen.push_back(level);
    }
    return chosen;
}

// The campaign keeps a reference to this feature and calls back through it, so the feature must
// outlive its campaigns.
std::shared_ptr<InAppBadgeCampaign> InAppBadgesFeature::CreateCampaign(const InAppBadgeDto& record) {
    return std::make_shared<InAppBadgeCampaign>(*this, record);
}

} // namespace Corvella::Tillora::Badges
