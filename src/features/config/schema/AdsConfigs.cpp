/*
 * Pairs the CORVELLA_JSON_EXTERN lines that close the header with the instantiations they rely on,
 * so a record added to the header needs a line in both places.
 */
#include "features/config/schema/AdsConfigs.h"

#include "framework/json/JsonCodec.h"

// The JSON mapping of the records of AdsConfigs.h, compiled once for every reader and writer of them.
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::AdsDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::AdCapsDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::AdsCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::AdsCooldownDto);
// AdUnitCampaignDto, the base of this record and of MrecCampaignDto, is an alias of
// Segments::SegmentFilterableDto and so has no line of its own here.
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::AdsVideoDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::MrecCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::AdsConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::AdsTrackingCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::AdsTrackingConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LowEcpmRVDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LowEcpmRVCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LowEcpmRVConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::NoAdsDirectPurchaseCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::NoAdsConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::NoAdsTooltipCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::NoAdsTooltipConfig);
