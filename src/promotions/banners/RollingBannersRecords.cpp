/*
 * Instantiates the JSON code of the three saved-state records here, matching the extern
 * declarations in their header.
 */
#include "promotions/banners/RollingBannersRecords.h"

#include "framework/json/JsonCodec.h"

CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::Banners::RollingBannersOffersGroupState);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::Banners::RollingBannersCampaignState);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::Banners::RollingBannersFeatureState);
