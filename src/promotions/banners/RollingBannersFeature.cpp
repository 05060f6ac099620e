/*
 * Answers which group of banners is to be shown now, either as pointers or as a description of its
 * pages. Both forms, and the question whether any banner can open, run through one lookup that
 * asks the active campaign first and the default one second, and reports the group if a show was
 * used. The feature passes itself to its campaigns as context and owner, so their offers come back
 * to it to ask for a target and their groups to have a change saved.
 */
#include "promotions/banners/RollingBannersFeature.h"

#include "features/framework/UrlResolver.h"

#include "player/record/IPlayer.h"

#include <algorithm>

namespace Corvella::Tillora::Banners {

RollingBannersOptions RollingBannersFeature::DefaultOptions(std::string bannersFolderUrl) {
    RollingBannersOptions options;
    options.Tag = FeatureTag;
    options.ContentKey = FeatureTag;
    options.AnalyticsTag = FeatureTag;
    options.SerializationKey = FeatureTag;
    options.BannersFolderUrl = std::move(bannersFolderUrl);
    return options;
}

// The context is handed to the base without a move, because the player is still read from it
// afterwards.
RollingBannersFeature::RollingBannersFeature(std::shared_ptr<Features::IFeatureContext> context,
                                             const RollingBannersOptions& options,
                                             std::shared_ptr<IRollingBannersAnalytics> analytics)
    : SingleCampaignFeature(context, static_cast<const Features::FeatureOptions*>(&options), -1),
      bannersFolderUrl_(options.BannersFolderUrl), analytics_(std::move(analytics)), player_(context->Player()) {}

// --- the targets

void RollingBannersFeature::RegisterCtaOffer(RollingBannersCTAType type, std::shared_ptr<IRollingBannersOffer> offer) {
    // The type is recorded before the null check, so one offered without a target keeps its place
    // in the order when a target follows later.
    if (std::find(order_.begin(), order_.end(), type) == order_.end()) {
        order_.push_back(type);
    }
    if (!offer) {
        return;
    }
    // An existing entry stays as it is. A type offered only null before has no entry, so its first
    // real target is still taken.
    if (!ctaTypedOffers_.emplace(type, std::move(offer)).second) {
        Logger()->LogWarning("[{0}] A second call-to-action target of type {1} is ignored", Tag(), CtaTypeName(type));
    }
}

std::shared_ptr<IRollingBannersOffer> RollingBannersFeature::CtaOffer(RollingBannersCTAType type) const {
    const auto found = ctaTypedOffers_.find(type);
    return found == ctaTypedOffers_.end() ? nullptr : found->second;
}

bool RollingBannersFeature::IsCtaOfferAvailable(RollingBannersCTAType type, std::int32_t id) {
    const auto offer = CtaOffer(type);
    // A type without a target counts as unavailable. The target is asked at each call and no
    // answer is kept here.
    return offer && offer->IsOfferAvailable(id);
}

// --- the framework's hooks

std::shared_ptr<RollingBannersCampaign> RollingBannersFeature::CreateCampaign(const RollingBannersCampaignDto& record) {
    // The configured folder may be a path of the content server ("{BASE_URL}/..." read without its base).
    return std::make_shared<RollingBannersCampaign>(
        *this, *this, *player_, record,
        Features::UrlResolver::ResolveRelative(ContentUrlResolver().get(), bannersFolderUrl_));
}

std::vector<RollingBannersFeature::CampaignPtr> RollingBannersFeature::FilterCampaigns(UtcTime time) {
    return Campaigns().Filter(time, [](const RollingBannersCampaign& campaign) {
        // Default campaigns are left out here because the lookup finds them with a filter of its
        // own.
        return !campaign.IsDefaultCampaign() && !campaign.IsExpired();
    });
}

std::optional<RollingBannersCampaignState>
RollingBannersFeature::TryDeserializeCampaign(const RollingBannersFeatureState& state) {
    return state.c;
}

std::shared_ptr<RollingBannersFeatureState> RollingBannersFeature::GetSerializableState() {
    // Only the active campaign goes into the state; the default campaign's capacities and first
    // levels are not part of it.
    if (!ActiveCampaign()) {
        return nullptr;
    }
    auto state = std::make_shared<RollingBannersFeatureState>();
    state->c = ActiveCampaign()->GetSerializableState();
    return state;
}

// --- lookups

bool RollingBannersFeature::TryGetActiveOffersGroup(RollingBannersOffersGroup*& group,
                                                    RollingBannersCampaign*& campaign, const std::string& trigger,
                                                    bool decreaseCapacity) {
    // Cleared first, so that a false return never leaves the caller with pointers from an earlier
    // lookup.
    group = nullptr;
    campaign = nullptr;
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    // Found anew at each lookup. The member keeps the campaign alive after the call, while the
    // caller works with the raw pointers; the next lookup may replace it.
    defaultCampaign_ = Campaigns().FilterOne(
        Now(), [](const RollingBannersCampaign& candidate) { return candidate.IsDefaultCampaign(); });
    CampaignPtr active;
    if (TryUpdateCampaign(active) && active) {
        group = active->TryGetCurrentOffersGroup(decreaseCapacity);
        campaign = group ? active.get() : nullptr;
    }
    // The default campaign is asked only if the active one gave nothing, so one call uses up at
    // most one show and otherwise leaves the default campaign's first levels alone.
    if (!group && defaultCampaign_) {
        group = defaultCampaign_->TryGetCurrentOffersGroup(decreaseCapacity);
        campaign = group ? defaultCampaign_.get() : nullptr;
    }
    if (!group) {
        return false;
    }
    // A lookup that takes no show creates no funnel and sends nothing.
    if (decreaseCapacity) {
        const auto funnel = CreateFunnel(Tag(), trigger);
        SendOffersGroupSelected(*campaign, *group, funnel.get());
    }
    return true;
}

void RollingBannersFeature::SendOffersGroupSelected(const RollingBannersCampaign& campaign,
                                                    const RollingBannersOffersGroup& group, const Funnel* funnel) {
    // The adapter is optional: without one the show is used up all the same, just not reported.
    if (analytics_) {
        Guard("SendOffersGroupSelected", [&] { analytics_->SendCampaignOffersGroupSelected(campaign, group, funnel); });
    }
}

bool RollingBannersFeature::HasAvailableCtaOffer(const std::string& trigger) {
    RollingBannersOffersGroup* group = nullptr;
    RollingBannersCampaign* campaign = nullptr;
    // Passing false means that asking costs no show, though the lookup may still refill a used-up
    // campaign or fix a group's first level.
    if (!TryGetActiveOffersGroup(group, campaign, trigger, false)) {
        return false;
    }
    // One banner that can open is enough; a group without banners gives false.
    return std::any_of(group->Offers().begin(), group->Offers().end(),
                       [](const auto& offer) { return offer->IsCtaOfferAvailable(); });
}

std::optional<RollingBannersGroupPages> RollingBannersFeature::TryGetActiveOffersGroup(const std::string& trigger,
                                                                                       bool decreaseCapacity) {
    RollingBannersOffersGroup* group = nullptr;
    RollingBannersCampaign* campaign = nullptr;
    if (!TryGetActiveOffersGroup(group, campaign, trigger, decreaseCapacity)) {
        return std::nullopt;
    }
    RollingBannersGroupPages pages;
    pages.campaignId = campaign->Id();
    pages.autoSwipeInSeconds = group->AutoSwipeInSeconds();
    pages.aboveTaskLocation = group->IsAboveTaskLocation();
    for (const auto& offer : group->Offers()) {
        // Banners whose target is unavailable are listed too and only marked, so the pages keep
        // the group's order and number. The mark is the target's answer during this call.
        pages.banners.push_back({.ctaType = static_cast<std::int32_t>(offer->CtaType()),
                                 .ctaId = offer->CtaId(),
                                 .ctaTextKey = offer->CtaTextKey(),
                                 .backgroundImageUrl = offer->BackgroundImageUrl(),
                                 .ctaAvailable = offer->IsCtaOfferAvailable()});
    }
    return pages;
}

} // namespace Corvella::Tillora::Banners
