#pragma once

// The rolling banners' saved state under "RollingBanners" in the player's feature store: the active campaign with,
// per offers group in configuration order, its current capacity and the player level it was first looked at on.
//
// The state is outside input (a damaged or edited save): the campaign checks it against the configuration before it
// takes any of it (see RollingBannersCampaign::TryDeserialize).

#include "features/framework/FeatureRecords.h"

#include "framework/json/FieldBasedJson.h"
#include "framework/json/JsonInstantiation.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvella::Tillora::Banners {

struct RollingBannersOffersGroupState {
    // Current capacity; initial level (0: not looked at since the last refill).
    std::int32_t cap = 0;
    std::int32_t il = 0;
};
CORVELLA_JSON_FIELDS(RollingBannersOffersGroupState, cap, il)

struct RollingBannersCampaignState : Features::FeatureCampaignState {
    std::optional<std::vector<RollingBannersOffersGroupState>> og;
};
CORVELLA_JSON_DERIVED_FIELDS(RollingBannersCampaignState, Features::FeatureCampaignState, og)

struct RollingBannersFeatureState {
    std::optional<RollingBannersCampaignState> c;
};
CORVELLA_JSON_FIELDS(RollingBannersFeatureState, c)

} // namespace Corvella::Tillora::Banners

CORVELLA_JSON_EXTERN(Corvella::Tillora::Banners::RollingBannersOffersGroupState);
CORVELLA_JSON_EXTERN(Corvella::Tillora::Banners::RollingBannersCampaignState);
CORVELLA_JSON_EXTERN(Corvella::Tillora::Banners::RollingBannersFeatureState);
