/*
 * Builds location reward campaigns from configuration records and looks up the bundle for a
 * location id. CreateCampaign turns one record into one campaign, converting its bundle at
 * construction, and TryGetRewardBundle asks Choose for a match, at most twice. No choice is
 * remembered here, so a lookup repeats the filtering.
 */
#include "rewards/features/LiveLocationRewardFeature.h"

#include "player/skus/SkuBundleExtensions.h"

namespace Corvella::Tillora {

LocationRewardCampaign::LocationRewardCampaign(Features::IFeatureCampaignContext& context,
                                               const LocationRewardCampaignDto& record)
    : FeatureCampaignOf(context, record), locationId_(record.lid.value_or(std::string{})),
      reward_(SkuBundleExtensions::ToBundle(record.b, true)) {}

Features::FeatureOptions LiveLocationRewardFeature::DefaultOptions() {
    Features::FeatureOptions options;
    options.Tag = "LocationReward";
    return options;
}

LiveLocationRewardFeature::LiveLocationRewardFeature(std::shared_ptr<Features::IFeatureContext> context,
                                                     const Features::FeatureOptions& options)
    : CampaignListFeature(std::move(context), &options, -1) {}

std::shared_ptr<LocationRewardCampaign>
LiveLocationRewardFeature::CreateCampaign(const LocationRewardCampaignDto& record) {
    return std::make_shared<LocationRewardCampaign>(*this, record);
}

std::shared_ptr<LocationRewardCampaign> LiveLocationRewardFeature::Choose(const std::string& locationId) const {
    // The collection's filters are read-only; the accessor is not.
    auto& campaigns = const_cast<LiveLocationRewardFeature*>(this)->Campaigns();
    // The ids are compared exactly, case included: "Farm" does not match a campaign configured for
    // "farm".
    return campaigns.FilterOne(
        [&locationId](const LocationRewardCampaign& campaign) { return campaign.LocationId() == locationId; });
}

bool LiveLocationRewardFeature::TryGetRewardBundle(const std::string& locationId,
                                                   std::shared_ptr<const SkuBundle>& bundle) const {
    auto campaign = Choose(locationId);
    if (!campaign) {
        // The fallback depends on the campaign being absent, not on its bundle. A location whose
        // own campaign has an empty bundle does not reach "default": it ends at the check below
        // with false.
        campaign = Choose(DefaultLocationId);
    }
    if (!campaign || SkuBundle::IsNullOrEmpty(campaign->Reward().get())) {
        return false;
    }
    bundle = campaign->Reward();
    return true;
}

} // namespace Corvella::Tillora
