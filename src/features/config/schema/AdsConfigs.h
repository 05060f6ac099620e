#pragma once

// The configuration records of advertising: the ad rules and caps of "advertisement", and the features
// around ads (tracking, low-eCPM rewarded videos, the no-ads purchase and its tooltip).

#include "features/framework/FeatureRecords.h"
#include "features/segments/SegmentFilterableDto.h"
#include "player/skus/SkuBundleDto.h"

#include "backend/data/StructuredData.h"
#include "features/config/schema/AppModes.h"
#include "features/config/schema/SchemaFields.h"
#include "framework/json/JsonFields.h"
#include "framework/json/JsonInstantiation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

enum class AdsTriggerTypes : std::int32_t {
    DailyBonusClose = 0,
    HourlyBonus = 1,
    StoreClose = 2,
    POClose = 3,
    ThreePOClose = 4,
    RewardClose = 5,
    PiggyBankClose = 6,
    OutOfBoostersClose = 7,
    RevealLevel = 8,
    DailyWordClose = 9,
    DailyWordTimer = 10,
    PreLevelStarted = 11,
    TaskCompleted = 12,
    LevelCompleted = 13,
    GameUnpaused = 14,
    QuitLevel = 15,
    RetryLevel = 16,
};

enum class AdvertisementTypes : std::int32_t { Interstitial = 0, RewardVideoAds = 1 };

struct AdsDto {
    AdsTriggerTypes tp = AdsTriggerTypes::DailyBonusClose;
    std::int32_t fr = 0;
    std::int32_t s = 0;
    AdvertisementTypes at = AdvertisementTypes::Interstitial;
};
CORVELLA_JSON_FIELDS(AdsDto, tp, fr, s, at)

struct AdCapsDto {
    // Ad placement name.
    std::optional<std::string> ap;
    std::optional<std::vector<std::int32_t>> s;
    std::int32_t c = 0;
    AdvertisementTypes at = AdvertisementTypes::Interstitial;
};
CORVELLA_JSON_FIELDS(AdCapsDto, ap, s, c, at)

// Impression caps in three tiers: rewarded-video and interstitial caps with a cooldown in seconds each.
struct AdsCampaignDto : Features::FeatureCampaignDto {
    std::int32_t rvcap = 0;
    std::int32_t iscap = 0;
    std::int32_t cd1 = 0;
    std::int32_t rvcap2 = 0;
    std::int32_t iscap2 = 0;
    std::int32_t cd2 = 0;
    std::int32_t rvcap3 = 0;
    std::int32_t iscap3 = 0;
    std::int32_t cd3 = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(AdsCampaignDto, Features::FeatureCampaignDto, rvcap, iscap, cd1, rvcap2, iscap2, cd2,
                             rvcap3, iscap3, cd3)

struct AdsCooldownDto {
    std::optional<std::vector<std::int32_t>> s;
    std::int32_t cldn = 0;
};
CORVELLA_JSON_FIELDS(AdsCooldownDto, s, cldn)

// An ad unit's campaign: an id and its segments under a gate (none when "s" is absent); records order by id
// and one compares before anything that is not one.
using AdUnitCampaignDto = Segments::SegmentFilterableDto;

struct AdsVideoDto : AdUnitCampaignDto {
    std::int32_t st = 0;
    std::int32_t rvt = 0;
    std::optional<std::string> vp;
    std::int32_t img = 0;
    std::optional<std::string> surl_android;
    std::optional<std::string> surl_ios;
};
CORVELLA_JSON_DERIVED_FIELDS(AdsVideoDto, AdUnitCampaignDto, st, rvt, vp, img, surl_android, surl_ios)

struct MrecCampaignDto : AdUnitCampaignDto {
    std::optional<Features::ImpressionFilterDto> f;
    std::int32_t iss = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(MrecCampaignDto, AdUnitCampaignDto, f, iss)

// The "advertisement" data set; a structured-data record, not a feature configuration.
struct AdsConfig : Data::StructuredData {
    static constexpr Data::StructuredDataAttribute DataAttribute{"advertisement"};

    std::optional<std::vector<AdsDto>> ads;
    std::optional<std::vector<AdCapsDto>> adCaps;
    std::optional<std::vector<AdsCampaignDto>> generalCaps;
    // Interstitial and rewarded-video cooldowns by segment.
    std::optional<std::vector<AdsCooldownDto>> iscldn;
    std::optional<std::vector<AdsCooldownDto>> rvcldn;
    std::optional<std::vector<AdsVideoDto>> videos;
    // Segments in which ads run, then included and excluded segments per format.
    std::optional<std::vector<std::int32_t>> s;
    std::optional<std::vector<std::int32_t>> rvs;
    std::optional<std::vector<std::int32_t>> rves;
    std::optional<std::vector<std::int32_t>> its;
    std::optional<std::vector<std::int32_t>> ites;
    std::optional<std::vector<std::int32_t>> bns;
    std::optional<std::vector<std::int32_t>> bnes;
    std::optional<std::vector<std::int32_t>> mrs;
    std::optional<std::vector<std::int32_t>> mres;
    std::optional<std::vector<MrecCampaignDto>> mrc;
};
CORVELLA_JSON_DERIVED_FIELDS(AdsConfig, Data::StructuredData, ads, adCaps, generalCaps, iscldn, rvcldn, videos, s, rvs,
                             rves, its, ites, bns, bnes, mrs, mres, mrc)

struct AdsTrackingCampaignDto : Features::FeatureCampaignDto {
    // Shown in a level; cooldown between showings; cap.
    bool sil = false;
    std::int32_t cdm = 0;
    std::int32_t cap = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(AdsTrackingCampaignDto, Features::FeatureCampaignDto, sil, cdm, cap)

struct AdsTrackingConfig : Features::FeatureCampaignConfig<AdsTrackingCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"adsTracking"};
};
TILLORA_SCHEMA_BASE_FIELDS(AdsTrackingConfig, Features::FeatureCampaignConfig<AdsTrackingCampaignDto>)

// One promoted app of a low-eCPM rewarded video.
struct LowEcpmRVDto {
    std::int32_t iid = 0;
    // Android package name and iOS scheme of the promoted app.
    std::optional<std::string> pn;
    std::optional<std::string> sch;
    // The link is a generic link.
    bool ugla = false;
    SkuBundleDto r;
};
CORVELLA_JSON_FIELDS(LowEcpmRVDto, iid, pn, sch, ugla, r)

struct LowEcpmRVCampaignDto : Features::FeatureCampaignDto {
    std::int32_t lcap = 0;
    double ecpm = 0.0;
    std::optional<std::vector<LowEcpmRVDto>> iawi;
};
CORVELLA_JSON_DERIVED_FIELDS(LowEcpmRVCampaignDto, Features::FeatureCampaignDto, lcap, ecpm, iawi)

struct LowEcpmRVConfig : Features::FeatureCampaignConfig<LowEcpmRVCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"lowEcpmRV"};
};
TILLORA_SCHEMA_BASE_FIELDS(LowEcpmRVConfig, Features::FeatureCampaignConfig<LowEcpmRVCampaignDto>)

struct NoAdsDirectPurchaseCampaignDto : Features::FeatureCampaignDto {
    // Payment page option id.
    std::int32_t ppo = 0;
    AppModes vm = AppModes::None;
    // The close-banner button is visible.
    bool icb = false;
};
CORVELLA_JSON_DERIVED_FIELDS(NoAdsDirectPurchaseCampaignDto, Features::FeatureCampaignDto, ppo, vm, icb)

struct NoAdsConfig : Features::FeatureCampaignConfig<NoAdsDirectPurchaseCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"noAds"};
};
TILLORA_SCHEMA_BASE_FIELDS(NoAdsConfig, Features::FeatureCampaignConfig<NoAdsDirectPurchaseCampaignDto>)

struct NoAdsTooltipCampaignDto : Features::FeatureCampaignDto {};
TILLORA_SCHEMA_BASE_FIELDS(NoAdsTooltipCampaignDto, Features::FeatureCampaignDto)

struct NoAdsTooltipConfig : Features::FeatureCampaignConfig<NoAdsTooltipCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"noads_tooltip"};
};
TILLORA_SCHEMA_BASE_FIELDS(NoAdsTooltipConfig, Features::FeatureCampaignConfig<NoAdsTooltipCampaignDto>)

} // namespace Corvella::Tillora

// Reading and writing these records is compiled once, in AdsConfigs.cpp.
CORVELLA_JSON_EXTERN(Corvella::Tillora::AdsDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::AdCapsDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::AdsCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::AdsCooldownDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::AdsVideoDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::MrecCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::AdsConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::AdsTrackingCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::AdsTrackingConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::LowEcpmRVDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::LowEcpmRVCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::LowEcpmRVConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::NoAdsDirectPurchaseCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::NoAdsConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::NoAdsTooltipCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::NoAdsTooltipConfig);
