#pragma once

// The configuration records of in-app messages, the multiple promotion, personal offers in and out of the
// store, rolling banners, the rolling in-app challenge, the rolling puzzle and shop offers and the
// three-parted promotion. Keys, defaults and enumerations follow the same rules as the reward records.
//
// In-app messages carry a script text (`script`) and call-to-action values (`a`, `ca`, `a_android`) that may
// ask to run a script (RunScript, ForceRunScript) or open an address (Link, ForceOpenLink). They come from the
// downloaded configuration and are kept here as data only: nothing in this library runs a script or opens a
// link. Whatever acts on them later must treat them as untrusted input and check them first (a known script
// or action by name, an address on an allowed https host), never run or open them as they stand.

#include "features/config/schema/AppModes.h"
#include "features/config/schema/SchemaFields.h"
#include "features/framework/FeatureRecords.h"
#include "player/skus/SkuBundleDto.h"

#include "backend/data/StructuredData.h"
#include "framework/json/JsonFields.h"
#include "framework/json/JsonInstantiation.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class DataTagTable;

enum class InAppTypes : std::int32_t { None = 0, Message = 1, Sale = 2, Challenge = 3, Script = 4 };

enum class InAppCtaTypes : std::int32_t {
    OpenPopup = 0,
    ForceOpenPopup = 1,
    PlayLevel = 2,
    Link = 3,
    RunScript = 4,
    CloseInapp = 5,
    Reward = 6,
    OpenSeasonalRoom = 7,
    ConnectToFB = 8,
    FocusExclusiveItem = 9,
    RewardVideoAds = 10,
    Interstitial = 11,
    LowEcpmRV = 12,
    ForceRunScript = 13,
    ForceOpenLink = 14,
};

enum class InAppLoginTrigger : std::int32_t { None = 0, Once = 1, OncePerDay = 2, PerXHours = 3, Always = 4 };

enum class InAppTriggerTypes : std::int32_t {
    None = 0,
    ChoiceSelected = 1,
    AfterPurchase = 2,
    ExclusiveItemReceived = 3,
    LevelStarted = 4,
    LevelCompleted = 5,
    GaeClosed = 6,
    QuestClosed = 7,
    WofSpinned = 8,
    StorePurchase = 9,
    StorePoPurchase = 10,
    PiggyPurchase = 11,
};

enum class InAppCloseModes : std::int32_t { None = 0, Show = 1, Hide = 2, HideOnFirstImpression = 3 };

enum class MultiPromotionType : std::int32_t { Multi = 0, Puzzle = 1 };
enum class MultiPromotionOfferType : std::int32_t { Free = 0, Soft = 1, Hard = 2, VideoReward = 3 };
enum class MultiplePromotionTrigger : std::int32_t { None = 0, Login = 1, LevelCompleted = 2 };

enum class PersonalOfferType : std::int32_t { None = 0, Default = 1, Piggy = 2 };

enum class PersonalOfferTrigger : std::int32_t {
    None = 0,
    Login = 1,
    OutOfCoins = 2,
    TrailOutOfSpins = 3,
    StoreClose = 4,
    LevelCompleted = 5,
    TaskCompleted = 6,
    TrailProgressPercent = 7,
    TrailChestReached = 8,
    TrailFinalChestReached = 9,
    OutOfBoosters = 10,
    InterstitialAdsClosed = 11,
    GaeClosed = 12,
    QuestClosed = 13,
    WofSpinned = 14,
    PiggyFilled = 15,
    AfterPurchase = 16,
};

enum class PersonalOfferRepeatMode : std::int32_t { None = 0, Always = 1, Once = 2 };

enum class RollingBannersCTAType : std::int32_t {
    None = 0,
    Mp = 1,
    Po = 2,
    ThreePo = 3,
    Inapp = 4,
    Promotion = 5,
    LevelReward = 6,
    Gae = 7,
    SeasonalQuest = 8,
    PiggyBank = 9,
    Store = 10,
    DailyWord = 11,
    Tournament = 12,
    TeamsTournament = 13,
};

enum class RollingInappItemType : std::int32_t {
    None = 0,
    LevelCompleted = 1,
    BoosterUsed = 2,
    PremiumChoiceSelected = 3,
    QuestMilestoneCompleted = 4,
    GaeMilestoneCompleted = 5,
    StampCardReceived = 6,
    DesignPointsReceived = 7,
    RewardedVideosWatched = 8,
};

enum class ThreePartedPromotionType : std::int32_t {
    None = 0,
    Default = 1,
    Stairs = 2,
    OnePlusOne = 3,
    OnePlusTwo = 4,
    TeamGift = 5,
};

enum class ThreePartedPromotionOfferType : std::int32_t { Payment = 0, VideoReward = 1 };

// Values 7 to 10 are not used.
enum class ThreePartedPromotionTrigger : std::int32_t {
    None = 0,
    LevelCompleted = 1,
    TaskCompleted = 2,
    LocationCompleted = 3,
    InLevelStoreClosedNoPurchase = 4,
    PiggyNotPurchasedLobby = 5,
    LevelBackToLobby = 6,
    OutOfBoosters = 11,
    WrongWord = 12,
    Login = 13,
    InterstitialWatched = 14,
    AfterPurchase = 15,
};

// --- in-app messages ---

// One in-app message. `script` and the call-to-action values are data only (see the top of this file).
struct InAppMessageDto : Features::FeatureCampaignDto {
    // Priority and marketing name.
    std::int32_t p = 0;
    std::optional<std::string> mn;
    InAppTypes type = InAppTypes::None;
    // Header, body and button texts.
    std::optional<std::string> ht;
    std::optional<std::string> bt;
    std::optional<std::string> ct;
    // Background image, its degraded-mode form, and the localized background image.
    std::optional<std::string> img;
    std::optional<std::string> imgd;
    std::optional<std::string> lbg;
    // Call-to-action type and its value on Android.
    InAppCtaTypes a = InAppCtaTypes::OpenPopup;
    std::optional<std::string> a_android;
    InAppLoginTrigger tl = InAppLoginTrigger::None;
    // Show after this many levels; once after this many; once a day after this many.
    std::int32_t tal = 0;
    std::int32_t talo = 0;
    std::int32_t talopd = 0;
    // Text and integer parameters.
    std::optional<std::string> ps1;
    std::optional<std::string> ps2;
    std::int32_t pi1 = 0;
    std::int32_t pi2 = 0;
    std::int32_t vmin = 0;
    std::int32_t vmax = 0;
    std::optional<std::string> script;
    // Minimum level.
    std::int32_t l = 0;
    SkuBundleDto r;
    InAppCloseModes cm = InAppCloseModes::None;
    // Show a timer; stop the sequence.
    bool str = false;
    bool ss = false;
    InAppTriggerTypes tr = InAppTriggerTypes::None;
    // Trigger argument.
    std::int32_t x = 0;
    // Trigger frequency.
    InAppLoginTrigger tf = InAppLoginTrigger::None;
    // Close type.
    InAppCtaTypes ca = InAppCtaTypes::OpenPopup;
    // Ads counter.
    std::int32_t adc = 0;
    // Trigger frequency in hours.
    std::int32_t pxh = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(InAppMessageDto, Features::FeatureCampaignDto, p, mn, type, ht, bt, ct, img, imgd, lbg, a,
                             a_android, tl, tal, talo, talopd, ps1, ps2, pi1, pi2, vmin, vmax, script, l, r, cm, str,
                             ss, tr, x, tf, ca, adc, pxh)

struct InAppConfig : Features::FeatureCampaignConfig<InAppMessageDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"inapps"};
};
TILLORA_SCHEMA_BASE_FIELDS(InAppConfig, Features::FeatureCampaignConfig<InAppMessageDto>)

// --- multiple promotion ---

struct MultiplePromotionOfferData {
    std::int32_t Id = 0;
    MultiPromotionOfferType Type = MultiPromotionOfferType::Free;
    // Offer type used instead of a video reward.
    MultiPromotionOfferType VideoRewardFallbackType = MultiPromotionOfferType::Free;
    std::int32_t Price = 0;
    // Available count.
    std::int32_t Available = 0;
    std::int32_t BundleId = 0;
    SkuBundleDto Reward;
    std::optional<std::string> BgAsset;
    std::optional<std::string> LockAsset;
};
CORVELLA_JSON_FIELDS(MultiplePromotionOfferData, Id, Type, VideoRewardFallbackType, Price, Available, BundleId, Reward,
                     BgAsset, LockAsset)

// One promotion; the multiple-promotion feature gives IsAutoJumps, IsAutoBtlJump and cn their meaning.
struct MultiplePromotionData {
    std::int32_t Id = 0;
    MultiPromotionType Type = MultiPromotionType::Multi;
    std::optional<std::string> HeadlineAsset;
    std::optional<std::string> IconAsset;
    std::optional<std::string> PuzzleAsset;
    std::int64_t StartDate = 0;
    std::int64_t EndDate = 0;
    bool IsAutoJumps = false;
    bool IsAutoBtlJump = false;
    std::optional<std::string> DescriptionText;
    std::optional<std::vector<std::int32_t>> Segments;
    std::optional<std::vector<MultiplePromotionOfferData>> Offers;
    AppModes m = AppModes::None;
    MultiplePromotionTrigger t = MultiplePromotionTrigger::None;
    // Levels to complete before the promotion triggers.
    std::int32_t tx = 0;
    // Levels above the initial level before the promotion triggers.
    std::int32_t fialx = 0;
    std::optional<std::string> cn;
};
CORVELLA_JSON_FIELDS(MultiplePromotionData, Id, Type, HeadlineAsset, IconAsset, PuzzleAsset, StartDate, EndDate,
                     IsAutoJumps, IsAutoBtlJump, DescriptionText, Segments, Offers, m, t, tx, fialx, cn)

struct MultiplePromotionConfig : Features::FeatureConfig {
    static constexpr Data::StructuredDataAttribute DataAttribute{"multiplePromotion"};
    std::optional<std::vector<MultiplePromotionData>> Promotions;
};
CORVELLA_JSON_DERIVED_FIELDS(MultiplePromotionConfig, Features::FeatureConfig, Promotions)

// --- personal offers ---

struct PersonalOfferCampaignDto : Features::FeatureCampaignDto {
    // Group id and minimum level.
    std::int32_t gid = 0;
    std::int32_t l = 0;
    // Visual type.
    PersonalOfferType vt = PersonalOfferType::None;
    PersonalOfferTrigger tr = PersonalOfferTrigger::None;
    // Trigger argument.
    std::int32_t tx = 0;
    // Active time and cooldown, minutes.
    std::int32_t tt = 0;
    std::int32_t tc = 0;
    // Payment page option id.
    std::int32_t ppo = 0;
    // Background image name (the image is the personal-offer image folder + name + ".jpg"), and the one used in
    // degraded mode when set.
    std::optional<std::string> img;
    std::optional<std::string> imgd;
    PersonalOfferRepeatMode r = PersonalOfferRepeatMode::None;
    // Show the ads badge.
    bool ads = false;
    // App modes in which the icon shows.
    AppModes m = AppModes::None;
};
CORVELLA_JSON_DERIVED_FIELDS(PersonalOfferCampaignDto, Features::FeatureCampaignDto, gid, l, vt, tr, tx, tt, tc, ppo,
                             img, imgd, r, ads, m)

struct PersonalOfferConfig : Features::FeatureCampaignConfig<PersonalOfferCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"po"};
};
TILLORA_SCHEMA_BASE_FIELDS(PersonalOfferConfig, Features::FeatureCampaignConfig<PersonalOfferCampaignDto>)

struct StorePersonalOfferCampaignDto : Features::FeatureCampaignDto {
    // Show in the store; show in the lobby.
    bool sis = false;
    bool sil = false;
    // Payment page option id.
    std::int32_t ppo = 0;
    PersonalOfferRepeatMode r = PersonalOfferRepeatMode::None;
};
CORVELLA_JSON_DERIVED_FIELDS(StorePersonalOfferCampaignDto, Features::FeatureCampaignDto, sis, sil, ppo, r)

struct StorePersonalOfferConfig : Features::FeatureCampaignConfig<StorePersonalOfferCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"store_po"};
};
TILLORA_SCHEMA_BASE_FIELDS(StorePersonalOfferConfig, Features::FeatureCampaignConfig<StorePersonalOfferCampaignDto>)

// --- rolling banners ---

struct RollingBannersOfferDto {
    RollingBannersCTAType ctat = RollingBannersCTAType::None;
    std::int32_t ctaid = 0;
    // Call-to-action text key.
    std::optional<std::string> ctatxt;
    // Background image.
    std::optional<std::string> bgi;
};
CORVELLA_JSON_FIELDS(RollingBannersOfferDto, ctat, ctaid, ctatxt, bgi)

struct RollingBannersOffersGroupDto {
    // Default capacity and impression period.
    std::int32_t cap = 0;
    std::int32_t imp = 0;
    // Automatic swipe, seconds.
    std::int32_t asw = 0;
    // Shown above the task location.
    bool atl = false;
    std::optional<std::vector<RollingBannersOfferDto>> o;
};
CORVELLA_JSON_FIELDS(RollingBannersOffersGroupDto, cap, imp, asw, atl, o)

struct RollingBannersCampaignDto : Features::FeatureCampaignDto {
    // The default campaign.
    bool dc = false;
    // Offer groups.
    std::optional<std::vector<RollingBannersOffersGroupDto>> og;
};
CORVELLA_JSON_DERIVED_FIELDS(RollingBannersCampaignDto, Features::FeatureCampaignDto, dc, og)

struct RollingBannersConfig : Features::FeatureCampaignConfig<RollingBannersCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"rollingBanners"};
};
TILLORA_SCHEMA_BASE_FIELDS(RollingBannersConfig, Features::FeatureCampaignConfig<RollingBannersCampaignDto>)

// --- rolling in-app challenge ---

struct RollingInappsProgressItem {
    // Progress at which the item applies, and its in-app message id.
    std::int32_t px = 0;
    std::int32_t iid = 0;
};
CORVELLA_JSON_FIELDS(RollingInappsProgressItem, px, iid)

struct RollingInappsSubChallengeDto {
    // What is counted.
    RollingInappItemType type = RollingInappItemType::None;
    // Trigger argument.
    std::int32_t x = 0;
    // A null entry stays an empty place (its reader logs it), not an item of zeros.
    std::optional<std::vector<std::optional<RollingInappsProgressItem>>> pi;
};
CORVELLA_JSON_FIELDS(RollingInappsSubChallengeDto, type, x, pi)

struct RollingInappsChallengeDto {
    std::int32_t cid = 0;
    std::optional<std::vector<std::int32_t>> segments;
    // Start and end, Unix seconds.
    std::int64_t sd = 0;
    std::int64_t ed = 0;
    // In-app message ids: shown at the start, of the reward, shown when time is up.
    std::int32_t sid = 0;
    std::int32_t rid = 0;
    std::int32_t tuid = 0;
    // As `pi`: a null entry is an empty place.
    std::optional<std::vector<std::optional<RollingInappsSubChallengeDto>>> rii;
};
CORVELLA_JSON_FIELDS(RollingInappsChallengeDto, cid, segments, sd, ed, sid, rid, tuid, rii)

// The data tag is spelt "rollingInnapsChallenge" in the archive.
struct RollingInappsChallengeConfig : Features::FeatureConfig {
    static constexpr Data::StructuredDataAttribute DataAttribute{"rollingInnapsChallenge"};
    std::optional<std::vector<RollingInappsChallengeDto>> campaigns;
};
CORVELLA_JSON_DERIVED_FIELDS(RollingInappsChallengeConfig, Features::FeatureConfig, campaigns)

// --- rolling puzzle and shop offers ---

// A campaign record with the trigger of a rolling puzzle offer or a three-parted promotion and its filter
// parameters: the base of both campaign records.
struct PromotionTriggeredCampaignDto : Features::FeatureCampaignDto {
    ThreePartedPromotionTrigger tr = ThreePartedPromotionTrigger::None;
    // Integer trigger parameter (the minimum level of the level filter) and text trigger parameter.
    std::int32_t aInt = 0;
    std::optional<std::string> aStr;
    // Trigger filter parameters.
    std::int32_t tri = 0;
    std::int32_t trf = 0;
    std::int32_t trcd = 0;
    std::int32_t mic = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(PromotionTriggeredCampaignDto, Features::FeatureCampaignDto, tr, aInt, aStr, tri, trf,
                             trcd, mic)

struct RollingPuzzleOfferDto {
    std::int32_t id = 0;
    // Offer type and fallback offer type.
    MultiPromotionOfferType t = MultiPromotionOfferType::Free;
    MultiPromotionOfferType ft = MultiPromotionOfferType::Free;
    // Payment page option id and coin price.
    std::int32_t ppo = 0;
    std::int32_t cp = 0;
    // Background and bundle icon URLs.
    std::optional<std::string> backUrl;
    std::optional<std::string> biUrl;
    SkuBundleDto r;
};
CORVELLA_JSON_FIELDS(RollingPuzzleOfferDto, id, t, ft, ppo, cp, backUrl, biUrl, r)

struct RollingPuzzleOfferCampaignDto : PromotionTriggeredCampaignDto {
    // Show the lobby icon, and its URL.
    bool sil = false;
    std::optional<std::string> li;
    // Header URL.
    std::optional<std::string> h;
    std::optional<std::vector<RollingPuzzleOfferDto>> offers;
};
CORVELLA_JSON_DERIVED_FIELDS(RollingPuzzleOfferCampaignDto, PromotionTriggeredCampaignDto, sil, li, h, offers)

struct RollingPuzzleOfferConfig : Features::FeatureCampaignConfig<RollingPuzzleOfferCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"rolling_puzzle"};
};
TILLORA_SCHEMA_BASE_FIELDS(RollingPuzzleOfferConfig, Features::FeatureCampaignConfig<RollingPuzzleOfferCampaignDto>)

struct RollingShopOfferDto {
    std::int32_t id = 0;
    // Offer type and fallback offer type.
    MultiPromotionOfferType t = MultiPromotionOfferType::Free;
    MultiPromotionOfferType ft = MultiPromotionOfferType::Free;
    // Payment page option id and coin price.
    std::int32_t ppo = 0;
    std::int32_t cp = 0;
    // Background image URL.
    std::optional<std::string> backUrl;
    // Show the badge, and its text.
    bool sb = false;
    std::optional<std::string> bt;
    SkuBundleDto r;
};
CORVELLA_JSON_FIELDS(RollingShopOfferDto, id, t, ft, ppo, cp, backUrl, sb, bt, r)

struct RollingShopSlotDto {
    std::int32_t id = 0;
    std::optional<std::vector<RollingShopOfferDto>> offers;
};
CORVELLA_JSON_FIELDS(RollingShopSlotDto, id, offers)

struct RollingShopOfferCampaignDto : Features::FeatureCampaignDto {
    // Background URL.
    std::optional<std::string> bi;
    // Show the timer.
    bool sht = false;
    std::optional<std::vector<RollingShopSlotDto>> slots;
};
CORVELLA_JSON_DERIVED_FIELDS(RollingShopOfferCampaignDto, Features::FeatureCampaignDto, bi, sht, slots)

struct RollingShopOfferConfig : Features::FeatureCampaignConfig<RollingShopOfferCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"rolling_shop"};
};
TILLORA_SCHEMA_BASE_FIELDS(RollingShopOfferConfig, Features::FeatureCampaignConfig<RollingShopOfferCampaignDto>)

// --- three-parted promotion ---

// One offer; the three-parted promotion gives st its meaning.
struct ThreePartedPromotionOfferDto {
    std::int32_t id = 0;
    ThreePartedPromotionOfferType t = ThreePartedPromotionOfferType::Payment;
    // Payment page option id and coin price.
    std::int32_t ppo = 0;
    std::int32_t cp = 0;
    bool st = false;
    // Background and bundle icon URLs.
    std::optional<std::string> backUrl;
    std::optional<std::string> biUrl;
    // Reward bundle.
    SkuBundleDto tr;
};
CORVELLA_JSON_FIELDS(ThreePartedPromotionOfferDto, id, t, ppo, cp, st, backUrl, biUrl, tr)

struct ThreePartedPromotionCampaignDto : PromotionTriggeredCampaignDto {
    ThreePartedPromotionType vt = ThreePartedPromotionType::None;
    AppModes m = AppModes::None;
    // Header URL.
    std::optional<std::string> h;
    std::optional<std::vector<ThreePartedPromotionOfferDto>> offers;
};
CORVELLA_JSON_DERIVED_FIELDS(ThreePartedPromotionCampaignDto, PromotionTriggeredCampaignDto, vt, m, h, offers)

struct ThreePartedPromotionConfig : Features::FeatureCampaignConfig<ThreePartedPromotionCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"three_po"};
};
TILLORA_SCHEMA_BASE_FIELDS(ThreePartedPromotionConfig, Features::FeatureCampaignConfig<ThreePartedPromotionCampaignDto>)

// The data tags of these records, for the configuration's tag table.
void AddPromotionTags(DataTagTable& table);

} // namespace Corvella::Tillora

// Reading and writing these records is compiled once, in PromotionsSchema.cpp.
CORVELLA_JSON_EXTERN(Corvella::Tillora::InAppMessageDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::InAppConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::MultiplePromotionOfferData);
CORVELLA_JSON_EXTERN(Corvella::Tillora::MultiplePromotionData);
CORVELLA_JSON_EXTERN(Corvella::Tillora::MultiplePromotionConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::PersonalOfferCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::PersonalOfferConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::StorePersonalOfferCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::StorePersonalOfferConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::RollingBannersOfferDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::RollingBannersOffersGroupDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::RollingBannersCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::RollingBannersConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::RollingInappsProgressItem);
CORVELLA_JSON_EXTERN(Corvella::Tillora::RollingInappsSubChallengeDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::RollingInappsChallengeDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::RollingInappsChallengeConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::PromotionTriggeredCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::RollingPuzzleOfferDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::RollingPuzzleOfferCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::RollingPuzzleOfferConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::RollingShopOfferDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::RollingShopSlotDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::RollingShopOfferCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::RollingShopOfferConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::ThreePartedPromotionOfferDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::ThreePartedPromotionCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::ThreePartedPromotionConfig);
