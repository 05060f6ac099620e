#pragma once

// The configuration records of the store, the payment pages, the subscription benefits, the in-app badges and
// the saga. Members are read under their own names; absent ones keep the defaults written here; enumerations
// travel as their numbers and a number outside the listed values passes through unchanged.

#include "features/framework/FeatureRecords.h"
#include "player/skus/SkuBundleDto.h"
#include "player/skus/SkuBundleExtensions.h"

#include "backend/data/StructuredData.h"
#include "features/config/schema/SchemaFields.h"
#include "framework/json/JsonFields.h"
#include "framework/json/JsonInstantiation.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

enum class StoreItemType : std::int32_t {
    None = 0,
    Piggy = 1,
    Vip = 2,
    RewardedVideo = 3,
    RollingShopOffer = 4,
    StoreOffer = 5,
    RegularOffer = 6,
    RevUOffer = 7,
};

enum class PaymentPageTypes : std::int32_t {
    Store = 0,
    Piggy = 1,
    PO = 2,
    WOF = 3,
    Pass = 4,
    Promotion = 5,
    ThreePO = 6,
    StorePromotion = 7,
    BoosterPromotion = 8,
    DailyWordCalendar = 9,
    NoAdsDP = 10,
    BubbleGift = 11,
    Piggy2 = 12,
    StorePO = 13,
    VIPSubscription = 14,
    RollingPuzzle = 15,
    RollingShop = 16,
};

enum class PaymentProductType : std::int32_t { Consumable = 0, Subscription = 1 };

enum class PaymentSaleModes : std::int32_t { None = 0, WasPrice = 1, Percent = 2, Sale = 3 };

enum class SubscriptionBillingPeriod : std::int32_t { Weekly = 0, Monthly = 1, Yearly = 2 };

enum class InAppBadgePlacement : std::int32_t { Lobby = 1, Level = 2, LobbyAndLevel = 3 };

enum class InAppBadgeHideCondition : std::int32_t { None = 0, OnClick = 1 };

// --- store ---

struct StoreItemDto {
    StoreItemType t = StoreItemType::None;
};
CORVELLA_JSON_FIELDS(StoreItemDto, t)

struct StoreCampaignDto : Features::FeatureCampaignDto {
    // The store items of the campaign.
    std::optional<std::vector<StoreItemDto>> b;
};
CORVELLA_JSON_DERIVED_FIELDS(StoreCampaignDto, Features::FeatureCampaignDto, b)

struct StoreConfig : Features::FeatureCampaignConfig<StoreCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"store"};
};
TILLORA_SCHEMA_BASE_FIELDS(StoreConfig, Features::FeatureCampaignConfig<StoreCampaignDto>)

// --- payment pages ---

// One purchasable option of a payment page.
struct PaymentPageOptionDto {
    std::int32_t id = 0;
    // Group id; in an overriding option, the id of the default option it stands in for.
    std::int32_t gid = 0;
    // Marketing code.
    std::optional<std::string> mc;
    // Sale window, Unix seconds.
    std::int64_t st = 0;
    std::int64_t et = 0;
    PaymentSaleModes sm = PaymentSaleModes::None;
    // Display order.
    std::int32_t o = 0;
    std::int32_t s = 0;
    std::optional<std::string> n;
    // Localization keys of the name and of the badge, and the badge's value.
    std::optional<std::string> lh;
    std::optional<std::string> blk;
    std::optional<std::string> bsv;
    // Price in US dollars, now and before the sale.
    float up = 0.0f;
    float up0 = 0.0f;
    // Store product ids on Android, now and before the sale.
    std::optional<std::string> pandroid;
    std::optional<std::string> pandroid0;
    PaymentProductType pt = PaymentProductType::Consumable;
    SubscriptionBillingPeriod bp = SubscriptionBillingPeriod::Weekly;
    // Shown in the lobby; best value; popular.
    bool slr = false;
    bool bv = false;
    bool pl = false;
    // Background, icon and payment-page background images.
    std::optional<std::string> bg;
    std::optional<std::string> ii;
    std::optional<std::string> bgpp;
    // Localized background image name, under the localized payment-image folder's "%lang%/".
    std::optional<std::string> lbg;
    // More-coins percentage and value.
    std::int32_t mcp = 0;
    std::int32_t mcv = 0;
    // The goods; read through the bundle's transfer form.
    SkuBundleDto b;
};
CORVELLA_JSON_FIELDS(PaymentPageOptionDto, id, gid, mc, st, et, sm, o, s, n, lh, blk, bsv, up, up0, pandroid, pandroid0,
                     pt, bp, slr, bv, pl, bg, ii, bgpp, lbg, mcp, mcv, b)

struct PaymentPageDto {
    std::int32_t id = 0;
    std::int32_t s = 0;
    PaymentPageTypes pt = PaymentPageTypes::Store;
    std::optional<std::string> n;
    // Background image name, under the localized payment-image folder's "%lang%/", with ".png".
    std::optional<std::string> bg;
    // Dynamic texts.
    std::optional<std::string> t0;
    std::optional<std::string> t1;
    std::optional<std::string> t2;
    // Default options, and overriding ones whose gid names the default option they replace. A null element
    // stays empty (it is skipped), never a record of default values.
    std::optional<std::vector<std::optional<PaymentPageOptionDto>>> ppo;
    std::optional<std::vector<std::optional<PaymentPageOptionDto>>> ppoo;
};
CORVELLA_JSON_FIELDS(PaymentPageDto, id, s, pt, n, bg, t0, t1, t2, ppo, ppoo)

// The payment pages of the "pp" data set; the payment-page collection builds its pages from it.
struct PaymentConfig : Data::StructuredData {
    static constexpr Data::StructuredDataAttribute DataAttribute{"pp"};

    // A null element stays empty (it is skipped), never a page of default values.
    std::optional<std::vector<std::optional<PaymentPageDto>>> pages;
};
CORVELLA_JSON_DERIVED_FIELDS(PaymentConfig, Data::StructuredData, pages)

// --- subscription benefits ---

struct VipBenefitsCampaignDto : Features::FeatureCampaignDto {
    // Multipliers of word-game rewards and of brilliance points.
    float wgm = 0.0f;
    float bm = 0.0f;
    // No advertising while subscribed.
    bool na = false;
    // Payment option ids and the savings percentages shown per option.
    std::vector<std::int32_t> po;
    std::vector<std::int32_t> sp;

    float WordGameRewardMultiplier() const { return wgm; }
    float BrilliancePointsMultiplier() const { return bm; }
    bool NoAds() const { return na; }
    const std::vector<std::int32_t>& PaymentOptions() const { return po; }
    const std::vector<std::int32_t>& SavingsPercents() const { return sp; }
};
CORVELLA_JSON_DERIVED_FIELDS(VipBenefitsCampaignDto, Features::FeatureCampaignDto, wgm, bm, na, po, sp)

struct VipBenefitsConfig : Features::FeatureCampaignConfig<VipBenefitsCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"vip_benefits"};
};
TILLORA_SCHEMA_BASE_FIELDS(VipBenefitsConfig, Features::FeatureCampaignConfig<VipBenefitsCampaignDto>)

// --- in-app badges ---

struct InAppBadgeDto : Features::FeatureCampaignDto {
    InAppBadgePlacement p = static_cast<InAppBadgePlacement>(0);
    InAppBadgeHideCondition hc = InAppBadgeHideCondition::None;
    std::optional<std::string> u;
    // The in-app message the badge opens.
    std::int32_t i = 0;
    std::optional<std::string> tt;
    std::string tl;
    bool htbg = false;

    InAppBadgePlacement Placement() const { return p; }
    InAppBadgeHideCondition HideCondition() const { return hc; }
    std::int32_t InAppId() const { return i; }
    const std::string& TooltipLocalizationKey() const { return tl; }
    bool HideTextBackground() const { return htbg; }
};
CORVELLA_JSON_DERIVED_FIELDS(InAppBadgeDto, Features::FeatureCampaignDto, p, hc, u, i, tt, tl, htbg)

struct InAppBadgeConfig : Features::FeatureCampaignConfig<InAppBadgeDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"inAppBadges"};
};
TILLORA_SCHEMA_BASE_FIELDS(InAppBadgeConfig, Features::FeatureCampaignConfig<InAppBadgeDto>)

// --- saga ---

struct SagaCampaignTrialAccessDto {
    // Trial numbers the step covers.
    std::int32_t nf = 0;
    std::int32_t nt = 0;
    // Unlock delay in seconds.
    std::int32_t ud = 0;
    // Levels the step unlocks.
    std::int32_t ul = 0;

    std::int32_t TrialNumberFrom() const { return nf; }
    std::int32_t TrialNumberTo() const { return nt; }
    std::chrono::seconds UnlockDelay() const { return std::chrono::seconds(ud); }
    std::int32_t UnlockLevels() const { return ul; }
};
CORVELLA_JSON_FIELDS(SagaCampaignTrialAccessDto, nf, nt, ud, ul)

struct SagaCampaignDto : Features::FeatureCampaignDto {
    bool tr = false;
    std::int32_t ul = 0;
    std::int32_t ml = 0;
    std::optional<std::vector<SagaCampaignTrialAccessDto>> ta;

    bool IsTrial() const { return tr; }
    std::int32_t UnlockLevel() const { return ul; }
    std::int32_t MaxLevels() const { return ml; }
};
CORVELLA_JSON_DERIVED_FIELDS(SagaCampaignDto, Features::FeatureCampaignDto, tr, ul, ml, ta)

// A reward per saga level; campaign keys first.
struct SagaLevelRewardDto : Features::FeatureCampaignDto {
    std::int32_t lvl = 0;
    // Built into a modifiable bundle by its reader.
    SkuBundleDto r;
    std::optional<std::string> img;

    std::int32_t Level() const { return lvl; }
    // A new modifiable bundle on each call.
    std::shared_ptr<SkuBundle> Reward() const { return SkuBundleExtensions::ToBundle(r, false); }
    const std::optional<std::string>& BundleUrl() const { return img; }
};
CORVELLA_JSON_DERIVED_FIELDS(SagaLevelRewardDto, Features::FeatureCampaignDto, lvl, r, img)

struct SagaConfig : Features::FeatureCampaignConfig<SagaCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"saga"};

    std::optional<std::vector<SagaLevelRewardDto>> lr;
};
CORVELLA_JSON_DERIVED_FIELDS(SagaConfig, Features::FeatureCampaignConfig<SagaCampaignDto>, lr)

} // namespace Corvella::Tillora

// Reading and writing these records is compiled once, in StoreConfigs.cpp.
CORVELLA_JSON_EXTERN(Corvella::Tillora::StoreItemDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::StoreCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::StoreConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::PaymentPageOptionDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::PaymentPageDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::PaymentConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::VipBenefitsCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::VipBenefitsConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::InAppBadgeDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::InAppBadgeConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::SagaCampaignTrialAccessDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::SagaCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::SagaLevelRewardDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::SagaConfig);
