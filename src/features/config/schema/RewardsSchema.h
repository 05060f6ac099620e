#pragma once

// The configuration records of the reward and progression features, the daily word puzzle and its calendar,
// gifts and invitations, leaderboards, localization, the user profile, farm content availability, task costs
// and bundles. Each record keeps its JSON keys exactly as its fields are named; an absent member keeps its
// default (0, false, no text, no list); enumerations are their numbers. Rewards and prices are bundles in
// the economy's transfer form. The received-gift record is the cloud client's Cloud::GiftDto.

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

enum class DesignPointsRewardGiftType : std::int32_t { Blue = 0, Red = 1, Final = 2 };
enum class LevelRewardType : std::int32_t { None = 0, RV = 1 };

// --- design points ---

struct DesignPointsItemDto {
    std::int32_t iid = 0;
    // Points the item gives.
    std::int32_t ip = 0;
    SkuBundleDto reward;
};
CORVELLA_JSON_FIELDS(DesignPointsItemDto, iid, ip, reward)

struct DesignPointsProgressRewardDto {
    std::int32_t prid = 0;
    // Progress percentage at which the reward is given.
    std::int32_t pp = 0;
    DesignPointsRewardGiftType prt = DesignPointsRewardGiftType::Blue;
    std::optional<std::string> rUrl;
    SkuBundleDto reward;
};
CORVELLA_JSON_FIELDS(DesignPointsProgressRewardDto, prid, pp, prt, rUrl, reward)

struct DesignPointsCampaignDto : Features::FeatureCampaignDto {
    std::optional<std::string> iconUrl;
    // Maximum points.
    std::int32_t mpc = 0;
    std::optional<std::vector<DesignPointsProgressRewardDto>> pr;
    std::optional<std::vector<DesignPointsItemDto>> pi;
};
CORVELLA_JSON_DERIVED_FIELDS(DesignPointsCampaignDto, Features::FeatureCampaignDto, iconUrl, mpc, pr, pi)

struct DesignPointsConfig : Features::FeatureCampaignConfig<DesignPointsCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"designPoints"};
};
TILLORA_SCHEMA_BASE_FIELDS(DesignPointsConfig, Features::FeatureCampaignConfig<DesignPointsCampaignDto>)

// --- hourly bonus ---

struct HourlyBonusCampaignDto : Features::FeatureCampaignDto {
    // The reward of each period ("d" is the period in seconds; 0: one hour).
    SkuBundleDto r;
};
CORVELLA_JSON_DERIVED_FIELDS(HourlyBonusCampaignDto, Features::FeatureCampaignDto, r)

struct HourlyBonusConfig : Features::FeatureCampaignConfig<HourlyBonusCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"hourly_bonus"};
};
TILLORA_SCHEMA_BASE_FIELDS(HourlyBonusConfig, Features::FeatureCampaignConfig<HourlyBonusCampaignDto>)

// --- daily bonus, monthly rewards, returning-player calendar ---

struct DailyBonusRewardDto {
    // The day's reward.
    SkuBundleDto r;
    // The path or address of the day's bundle picture; absent: the built-in picture.
    std::optional<std::string> burl;
};
CORVELLA_JSON_FIELDS(DailyBonusRewardDto, r, burl)

struct DailyBonusCampaignDto : Features::FeatureCampaignDto {
    // One reward per calendar day in order (index 0: day 1).
    std::optional<std::vector<DailyBonusRewardDto>> r;
};
CORVELLA_JSON_DERIVED_FIELDS(DailyBonusCampaignDto, Features::FeatureCampaignDto, r)

struct DailyBonusConfig : Features::FeatureCampaignConfig<DailyBonusCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"daily_bonus"};
};
TILLORA_SCHEMA_BASE_FIELDS(DailyBonusConfig, Features::FeatureCampaignConfig<DailyBonusCampaignDto>)

struct MonthlyRewardDto {
    // Active days needed.
    std::int32_t d = 0;
    SkuBundleDto r;
    // Carried along; the chests' pictures come from the campaign's "reward_bundle_images".
    std::optional<std::string> burl;
};
CORVELLA_JSON_FIELDS(MonthlyRewardDto, d, r, burl)

struct MonthlyRewardsCampaignDto : Features::FeatureCampaignDto {
    // The campaign's length in active days.
    std::int32_t dur = 0;
    // The rewards in ascending order of their targets.
    std::optional<std::vector<MonthlyRewardDto>> r;
};
CORVELLA_JSON_DERIVED_FIELDS(MonthlyRewardsCampaignDto, Features::FeatureCampaignDto, dur, r)

struct MonthlyRewardsConfig : Features::FeatureCampaignConfig<MonthlyRewardsCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"monthly_rewards"};
};
TILLORA_SCHEMA_BASE_FIELDS(MonthlyRewardsConfig, Features::FeatureCampaignConfig<MonthlyRewardsCampaignDto>)

struct DormantCalendarRewardDto {
    SkuBundleDto r;
};
CORVELLA_JSON_FIELDS(DormantCalendarRewardDto, r)

struct DormantCalendarCampaignDto : Features::FeatureCampaignDto {
    // Inactive days needed before the calendar opens.
    std::int32_t xid = 0;
    // One reward per day; five are used.
    std::optional<std::vector<DormantCalendarRewardDto>> r;
};
CORVELLA_JSON_DERIVED_FIELDS(DormantCalendarCampaignDto, Features::FeatureCampaignDto, xid, r)

struct DormantCalendarConfig : Features::FeatureCampaignConfig<DormantCalendarCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"dormant_calendar"};
};
TILLORA_SCHEMA_BASE_FIELDS(DormantCalendarConfig, Features::FeatureCampaignConfig<DormantCalendarCampaignDto>)

// --- level and location rewards ---

struct LevelRewardCampaignDto : Features::FeatureCampaignDto {
    LevelRewardType rt = LevelRewardType::None;
    SkuBundleDto b;
    // Visibility frequency.
    std::int32_t f = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(LevelRewardCampaignDto, Features::FeatureCampaignDto, rt, b, f)

struct LevelRewardConfig : Features::FeatureCampaignConfig<LevelRewardCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"level_reward"};
};
TILLORA_SCHEMA_BASE_FIELDS(LevelRewardConfig, Features::FeatureCampaignConfig<LevelRewardCampaignDto>)

struct LocationRewardCampaignDto : Features::FeatureCampaignDto {
    std::optional<std::string> lid;
    SkuBundleDto b;
};
CORVELLA_JSON_DERIVED_FIELDS(LocationRewardCampaignDto, Features::FeatureCampaignDto, lid, b)

struct LocationRewardConfig : Features::FeatureCampaignConfig<LocationRewardCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"location_reward"};
};
TILLORA_SCHEMA_BASE_FIELDS(LocationRewardConfig, Features::FeatureCampaignConfig<LocationRewardCampaignDto>)

// --- piggy bank ---

struct PiggyBankDto {
    // Capacity: the most coins the piggy holds.
    std::int32_t cap = 0;
    // The payment option that buys (breaks) it.
    std::int32_t ppo = 0;
    // Coins added per won level.
    std::int32_t cl = 0;
    // Start coins: the balance after a reset.
    std::int32_t sc = 0;
    // The extra reward given with the coins.
    SkuBundleDto r;
};
CORVELLA_JSON_FIELDS(PiggyBankDto, cap, ppo, cl, sc, r)

struct PiggyBankCampaignDto : Features::FeatureCampaignDto {
    // The piggies in order; absent: none.
    std::optional<std::vector<PiggyBankDto>> p;
};
CORVELLA_JSON_DERIVED_FIELDS(PiggyBankCampaignDto, Features::FeatureCampaignDto, p)

struct PiggyBankConfig : Features::FeatureCampaignConfig<PiggyBankCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"piggy_bank"};
};
TILLORA_SCHEMA_BASE_FIELDS(PiggyBankConfig, Features::FeatureCampaignConfig<PiggyBankCampaignDto>)

// --- stamp card ---

struct StampCardCampaignDto : Features::FeatureCampaignDto {
    // Cards needed.
    std::int32_t ci = 0;
    // Coin multiplier.
    float mp = 0.0F;
    // Positions paid by watching ads.
    std::optional<std::vector<std::int32_t>> ap;
    // Default stamp cost.
    std::int32_t dc = 0;
    // Id of the information in-app message.
    std::int32_t ii = 0;
    SkuBundleDto r;
};
CORVELLA_JSON_DERIVED_FIELDS(StampCardCampaignDto, Features::FeatureCampaignDto, ci, mp, ap, dc, ii, r)

struct StampCardConfig : Features::FeatureCampaignConfig<StampCardCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"stampCard"};
};
TILLORA_SCHEMA_BASE_FIELDS(StampCardConfig, Features::FeatureCampaignConfig<StampCardCampaignDto>)

// --- weekly bonus ---

struct WeeklyBonusLetterItemDto {
    std::int32_t id = 0;
    // Presentation.
    std::optional<std::string> p;
    // Icon URL.
    std::optional<std::string> li;
};
CORVELLA_JSON_FIELDS(WeeklyBonusLetterItemDto, id, p, li)

struct WeeklyBonusCampaignDto : Features::FeatureCampaignDto {
    // Average levels played.
    std::int32_t alp = 0;
    // Letter distribution by day, percentages.
    std::optional<std::vector<std::int32_t>> ldp;
    // Minimum and maximum letter appearance frequency.
    std::int32_t minlaf = 0;
    std::int32_t maxlaf = 0;
    // Sentences.
    std::optional<std::vector<std::string>> set;
    // Icon, main background, letter background and word-game letter background URLs.
    std::optional<std::string> iimg;
    std::optional<std::string> mbi;
    std::optional<std::string> lbi;
    std::optional<std::string> wgb;
    SkuBundleDto r;
    // Localized image names: popup title, tutorial title, main description, congratulation.
    std::optional<std::string> lpt;
    std::optional<std::string> ltt;
    std::optional<std::string> lpd;
    std::optional<std::string> lci;
};
CORVELLA_JSON_DERIVED_FIELDS(WeeklyBonusCampaignDto, Features::FeatureCampaignDto, alp, ldp, minlaf, maxlaf, set, iimg,
                             mbi, lbi, wgb, r, lpt, ltt, lpd, lci)

struct WeeklyBonusConfig : Features::FeatureCampaignConfig<WeeklyBonusCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"weeklyBonus"};
    std::optional<std::vector<WeeklyBonusLetterItemDto>> letters;
};
CORVELLA_JSON_DERIVED_FIELDS(WeeklyBonusConfig, Features::FeatureCampaignConfig<WeeklyBonusCampaignDto>, letters)

// --- welcome-back gift and welcome bonus ---

struct WelcomeBackGiftConfigItem {
    std::int32_t id = 0;
    std::int32_t segment = 0;
    SkuBundleDto reward;
};
CORVELLA_JSON_FIELDS(WelcomeBackGiftConfigItem, id, segment, reward)

struct WelcomeBackGiftConfig : Features::FeatureConfig {
    static constexpr Data::StructuredDataAttribute DataAttribute{"welcome_back"};
    // Gifts by segment.
    std::optional<std::vector<WelcomeBackGiftConfigItem>> items;
};
CORVELLA_JSON_DERIVED_FIELDS(WelcomeBackGiftConfig, Features::FeatureConfig, items)

struct WelcomeBonusConfig : Data::StructuredData {
    static constexpr Data::StructuredDataAttribute DataAttribute{"welcome_bonus"};
    SkuBundleDto bonus;
};
CORVELLA_JSON_DERIVED_FIELDS(WelcomeBonusConfig, Data::StructuredData, bonus)

// --- seasonal rooms ---

struct SeasonalRoomCampaignDto : Features::FeatureCampaignDto {
    // Farm id of the room.
    std::optional<std::string> f;
    // Small icon, small icon when completed, large icon and background URLs.
    std::optional<std::string> imgs;
    std::optional<std::string> imgc;
    std::optional<std::string> imgb;
    std::optional<std::string> imgbg;
    // Icon and background URLs of the farm task button.
    std::optional<std::string> stbii;
    std::optional<std::string> stbib;
    // Show the optional seasonal popup.
    bool isop = false;
    // Glow colour in HTML notation.
    std::optional<std::string> c;
    SkuBundleDto r;
    // Post reward.
    SkuBundleDto rp;
    // Id of the information in-app message.
    std::int32_t ipi = 0;
    // Minimum app version.
    std::int32_t vmin = 0;
    // Exclusive collection id.
    std::int32_t ecid = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(SeasonalRoomCampaignDto, Features::FeatureCampaignDto, f, imgs, imgc, imgb, imgbg, stbii,
                             stbib, isop, c, r, rp, ipi, vmin, ecid)

struct SeasonalRoomConfig : Features::FeatureCampaignConfig<SeasonalRoomCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"seasonal_rooms"};
    std::optional<std::vector<std::int32_t>> newMapSegments;
    std::int32_t minLevel = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(SeasonalRoomConfig, Features::FeatureCampaignConfig<SeasonalRoomCampaignDto>,
                             newMapSegments, minLevel)

// --- notifications ---

struct NotificationsCampaignDto : Features::FeatureCampaignDto {
    // Cooldown between notifications, minutes.
    std::int32_t cdm = 0;
    // Notification cap.
    std::int32_t cap = 0;
    // Delay of the first notification.
    std::int32_t dd0 = 0;
    // Default notification delay, seconds.
    std::int32_t ddd = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(NotificationsCampaignDto, Features::FeatureCampaignDto, cdm, cap, dd0, ddd)

// One daily notification; the notifications feature gives d, t, tk, tt and ttk their meaning.
struct DailyNotificationDto {
    std::int32_t id = 0;
    std::int32_t d = 0;
    std::optional<std::string> t;
    std::optional<std::string> tk;
    std::optional<std::string> tt;
    std::optional<std::string> ttk;
};
CORVELLA_JSON_FIELDS(DailyNotificationDto, id, d, t, tk, tt, ttk)

struct NotificationsConfig : Features::FeatureCampaignConfig<NotificationsCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"notifications"};
    std::optional<std::vector<std::int32_t>> te;
    std::optional<std::vector<DailyNotificationDto>> dn;
};
CORVELLA_JSON_DERIVED_FIELDS(NotificationsConfig, Features::FeatureCampaignConfig<NotificationsCampaignDto>, te, dn)

// --- daily word puzzle and its calendar ---

// The daily word puzzle campaign.
struct DailyWordDto : Features::FeatureCampaignDto {
    // Interstitial duration and delay, seconds.
    std::int64_t idur = 0;
    std::int64_t idel = 0;
    // Word set.
    std::optional<std::vector<std::string>> set;
    // Attempts.
    std::int32_t a = 0;
    // Maximum hammers.
    std::int32_t mh = 0;
    // Price of one more try.
    std::int32_t tomp = 0;
    SkuBundleDto r;
};
CORVELLA_JSON_DERIVED_FIELDS(DailyWordDto, Features::FeatureCampaignDto, idur, idel, set, a, mh, tomp, r)

// A lock campaign: the daily word is locked from level lf up to level lt.
struct DailyWordLockDto : Features::FeatureCampaignDto {
    std::int32_t lf = 0;
    std::int32_t lt = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(DailyWordLockDto, Features::FeatureCampaignDto, lf, lt)

struct DailyWordConfig : Features::FeatureCampaignConfig<DailyWordDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"dailyword"};
    // Lock campaigns.
    std::optional<std::vector<DailyWordLockDto>> lc;
};
CORVELLA_JSON_DERIVED_FIELDS(DailyWordConfig, Features::FeatureCampaignConfig<DailyWordDto>, lc)

struct DailyWordCalendarWeekDto {
    std::int32_t id = 0;
    SkuBundleDto r;
};
CORVELLA_JSON_FIELDS(DailyWordCalendarWeekDto, id, r)

struct DailyWordCalendarMonthDto {
    std::int32_t id = 0;
    SkuBundleDto r;
    // Month date.
    std::int64_t d = 0;
    std::optional<std::vector<DailyWordCalendarWeekDto>> w;
    // Segment id.
    std::int32_t s = 0;
};
CORVELLA_JSON_FIELDS(DailyWordCalendarMonthDto, id, r, d, w, s)

struct DailyWordCalendarConfig : Features::FeatureConfig {
    static constexpr Data::StructuredDataAttribute DataAttribute{"dailyWordCalendar"};
    std::optional<std::vector<DailyWordCalendarMonthDto>> items;
};
CORVELLA_JSON_DERIVED_FIELDS(DailyWordCalendarConfig, Features::FeatureConfig, items)

// --- gifts and invitations ---

struct InviteGiftTriggerDto {
    std::optional<std::string> tx;
    std::int32_t x = 0;
};
CORVELLA_JSON_FIELDS(InviteGiftTriggerDto, tx, x)

// One invitation gift campaign; Start and End are Unix seconds.
struct InviteGiftDto {
    std::int32_t ID = 0;
    std::optional<std::vector<std::int32_t>> Segments;
    std::int64_t Start = 0;
    std::int64_t End = 0;
    std::optional<std::string> Text;
    std::optional<std::string> Header;
    std::optional<std::vector<InviteGiftTriggerDto>> Triggers;
    std::optional<std::vector<SkuBundleDto>> Bundles;
};
CORVELLA_JSON_FIELDS(InviteGiftDto, ID, Segments, Start, End, Text, Header, Triggers, Bundles)

struct GiftsConfig : Features::FeatureConfig {
    static constexpr Data::StructuredDataAttribute DataAttribute{"gifts"};
    std::optional<std::vector<InviteGiftDto>> Campaigns;
};
CORVELLA_JSON_DERIVED_FIELDS(GiftsConfig, Features::FeatureConfig, Campaigns)

// --- leaderboards, localization, user profile ---

struct LeaderboardsConfig : Features::FeatureConfig {
    static constexpr Data::StructuredDataAttribute DataAttribute{"leaderboards"};
};
TILLORA_SCHEMA_BASE_FIELDS(LeaderboardsConfig, Features::FeatureConfig)

struct LocalizationConfig : Features::FeatureConfig {
    static constexpr Data::StructuredDataAttribute DataAttribute{"localization"};
    // Language codes offered.
    std::optional<std::vector<std::string>> languages;
};
CORVELLA_JSON_DERIVED_FIELDS(LocalizationConfig, Features::FeatureConfig, languages)

struct UserProfileConfig : Features::FeatureConfig {
    static constexpr Data::StructuredDataAttribute DataAttribute{"user_profile"};
};
TILLORA_SCHEMA_BASE_FIELDS(UserProfileConfig, Features::FeatureConfig)

// One selectable avatar.
struct AvatarItem {
    std::int32_t avatarId = 0;
    std::optional<std::string> imageUrl;
};
CORVELLA_JSON_FIELDS(AvatarItem, avatarId, imageUrl)

// --- farm content availability ---

struct VistaraContentAvailabilityStateDto {
    std::int32_t id = 0;
    // Farm id, location index and sub-location ordinal.
    std::optional<std::string> f;
    std::int32_t l = 0;
    std::int32_t sl = 0;
    std::int64_t vmin = 0;
    std::int64_t vmax = 0;
    std::int64_t s_ts = 0;
};
CORVELLA_JSON_FIELDS(VistaraContentAvailabilityStateDto, id, f, l, sl, vmin, vmax, s_ts)

struct VistaraContentAvailabilityConfig : Features::FeatureConfig {
    static constexpr Data::StructuredDataAttribute DataAttribute{"vistara_content_availability"};
    std::optional<std::vector<VistaraContentAvailabilityStateDto>> items;
};
CORVELLA_JSON_DERIVED_FIELDS(VistaraContentAvailabilityConfig, Features::FeatureConfig, items)

// --- task costs ---

// A cost override of one farm task; the farm task costs give p, a, b and c their meaning.
struct TasksCostOverrideData {
    std::optional<std::string> f;
    std::optional<std::string> l;
    std::optional<std::string> t;
    std::optional<std::vector<std::int32_t>> p;
    std::optional<std::vector<std::int32_t>> a;
    std::optional<std::vector<std::int32_t>> b;
    std::optional<std::vector<std::int32_t>> c;
};
CORVELLA_JSON_FIELDS(TasksCostOverrideData, f, l, t, p, a, b, c)

struct TasksCostConfig : Data::StructuredData {
    static constexpr Data::StructuredDataAttribute DataAttribute{"costs_tasks_v2"};
    std::optional<std::vector<TasksCostOverrideData>> costs;
};
CORVELLA_JSON_DERIVED_FIELDS(TasksCostConfig, Data::StructuredData, costs)

// The rewarded-video targets of one task (RvTargetA, RvTargetB, RvTargetC).
struct TaskRvCostDto {
    std::optional<std::string> id;
    std::int32_t tA = 0;
    std::int32_t tB = 0;
    std::int32_t tC = 0;

    std::int32_t RvTargetA() const { return tA; }
    std::int32_t RvTargetB() const { return tB; }
    std::int32_t RvTargetC() const { return tC; }
};
CORVELLA_JSON_FIELDS(TaskRvCostDto, id, tA, tB, tC)

struct TasksRvCostConfig : Features::FeatureConfig {
    static constexpr Data::StructuredDataAttribute DataAttribute{"tasksCosts"};
    std::optional<std::vector<TaskRvCostDto>> tc;
};
CORVELLA_JSON_DERIVED_FIELDS(TasksRvCostConfig, Features::FeatureConfig, tc)

// --- bundles ---

struct BundleItem {
    std::int32_t id = 0;
    // Name.
    std::optional<std::string> n;
    SkuBundleDto b;
    std::optional<std::string> img;
};
CORVELLA_JSON_FIELDS(BundleItem, id, n, b, img)

struct BundlesConfig : Data::StructuredData {
    static constexpr Data::StructuredDataAttribute DataAttribute{"bundles"};
    std::optional<std::vector<BundleItem>> bundles;
};
CORVELLA_JSON_DERIVED_FIELDS(BundlesConfig, Data::StructuredData, bundles)

// The data tags of these records, for the configuration's tag table.
void AddRewardTags(DataTagTable& table);

} // namespace Corvella::Tillora

// Reading and writing these records is compiled once, in RewardsSchema.cpp.
CORVELLA_JSON_EXTERN(Corvella::Tillora::DesignPointsItemDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DesignPointsProgressRewardDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DesignPointsCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DesignPointsConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::HourlyBonusCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::HourlyBonusConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DailyBonusRewardDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DailyBonusCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DailyBonusConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::MonthlyRewardDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::MonthlyRewardsCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::MonthlyRewardsConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DormantCalendarRewardDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DormantCalendarCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DormantCalendarConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::LevelRewardCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::LevelRewardConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::LocationRewardCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::LocationRewardConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::PiggyBankDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::PiggyBankCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::PiggyBankConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::StampCardCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::StampCardConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::WeeklyBonusLetterItemDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::WeeklyBonusCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::WeeklyBonusConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::WelcomeBackGiftConfigItem);
CORVELLA_JSON_EXTERN(Corvella::Tillora::WelcomeBackGiftConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::WelcomeBonusConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::SeasonalRoomCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::SeasonalRoomConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::NotificationsCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DailyNotificationDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::NotificationsConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DailyWordDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DailyWordLockDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DailyWordConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DailyWordCalendarWeekDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DailyWordCalendarMonthDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DailyWordCalendarConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::InviteGiftTriggerDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::InviteGiftDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::GiftsConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::LeaderboardsConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::LocalizationConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::UserProfileConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::AvatarItem);
CORVELLA_JSON_EXTERN(Corvella::Tillora::VistaraContentAvailabilityStateDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::VistaraContentAvailabilityConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::TasksCostOverrideData);
CORVELLA_JSON_EXTERN(Corvella::Tillora::TasksCostConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::TaskRvCostDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::TasksRvCostConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::BundleItem);
CORVELLA_JSON_EXTERN(Corvella::Tillora::BundlesConfig);
