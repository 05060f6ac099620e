#pragma once

// The location reward over the "location_reward" record: one campaign per entry, kept by id (a repeated id is
// logged at Error and the first kept; an entry that cannot be built is logged and the others are still read).
// A restored location's bundle comes from the campaigns of its location id ("lid"), the best one for the
// player's segments; without one, from the campaigns of "default". No saved state. Main thread only.

#include "rewards/LocationRewardFeature.h"

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/CampaignFeature.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class LocationRewardCampaign final
    : public Features::FeatureCampaignOf<LocationRewardCampaignDto, Features::FeatureCampaignState> {
public:
    LocationRewardCampaign(Features::IFeatureCampaignContext& context, const LocationRewardCampaignDto& record);

    // Empty for an entry without one.
    const std::string& LocationId() const noexcept { return locationId_; }
    // Never null.
    const std::shared_ptr<const SkuBundle>& Reward() const noexcept { return reward_; }

    bool TryDeserialize(UtcTime, const Features::FeatureCampaignState&) override { return true; }

private:
    std::string locationId_;
    std::shared_ptr<const SkuBundle> reward_;
};

class LiveLocationRewardFeature final
    : public Features::CampaignListFeature<LocationRewardConfig, Features::FeatureCampaignState, LocationRewardCampaign,
                                           LocationRewardCampaignDto>,
      public LocationRewardFeature {
public:
    static constexpr const char* DefaultLocationId = "default";

    // Tag "LocationReward".
    explicit LiveLocationRewardFeature(std::shared_ptr<Features::IFeatureContext> context,
                                       const Features::FeatureOptions& options = DefaultOptions());
    static Features::FeatureOptions DefaultOptions();

    bool IsInitializedAndEnabled() const override { return Features::AbstractFeature::IsInitializedAndEnabled(); }
    // The campaign of the location, else of "default"; false (bundle untouched) without one or when its bundle is
    // empty.
    bool TryGetRewardBundle(const std::string& locationId, std::shared_ptr<const SkuBundle>& bundle) const override;

protected:
    std::shared_ptr<LocationRewardCampaign> CreateCampaign(const LocationRewardCampaignDto& record) override;

private:
    std::shared_ptr<LocationRewardCampaign> Choose(const std::string& locationId) const;
};

} // namespace Corvella::Tillora
