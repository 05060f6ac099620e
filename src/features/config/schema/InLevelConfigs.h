#pragma once

// The configuration records of the features that act inside a level or around it: bonus words, booster
// purchases and in-game boosters, brilliance points, the bubble gift, daily chase, end-level rewards, excellent
// words, install and rewarded-video gifts, level rush, pre-game boosters, puzzle adventure and its collection,
// the seasonal quest's rows and the tile styles. The records that hold the level plugins' own rows sit with
// the word game (features/config/schema/game).

#include "features/config/schema/BubbleGiftOpenType.h"
#include "features/config/schema/InGameBoosterType.h"
#include "features/config/schema/SkuItemDto.h"
#include "features/framework/FeatureRecords.h"
#include "player/skus/SkuBundleDto.h"
#include "player/skus/SkuBundleExtensions.h"

#include "backend/data/StructuredData.h"
#include "features/config/schema/SchemaFields.h"
#include "framework/json/JsonFields.h"
#include "framework/json/JsonInstantiation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

enum class BoostersPurchasingType : std::int32_t { Coins = 0, ADS = 1, USD = 2 };

enum class ExcellentWordType : std::int32_t {
    None = 0,
    Brilliant = 1,
    Smart = 2,
    Skillful = 3,
    Excellent = 4,
    Outstanding = 5,
    Great = 6,
};

// A congratulation's name as the effects and the word's praise know it ("Great"): "None" for None and for a value
// out of the list; the name's type, None for a name that is none of them (the names are case-sensitive).
std::string_view ExcellentWordTypeName(ExcellentWordType type);
ExcellentWordType ExcellentWordTypeFromName(std::string_view name);

// GAE and SEASONAL share one number.
enum class LevelRushTypes : std::int32_t { SKU = 0, TROPHY = 1, GAE = 2, SEASONAL = 2 };

// --- bonus words ---

struct BonusWordProgressBar {
    std::int32_t mp = 0;
    // Built into a modifiable bundle by its reader; the record keeps its own copy.
    SkuBundleDto r;

    std::int32_t MaxProgress() const { return mp; }
    // A new modifiable bundle on each call.
    std::shared_ptr<SkuBundle> Reward() const { return SkuBundleExtensions::ToBundle(r, false); }
};
CORVELLA_JSON_FIELDS(BonusWordProgressBar, mp, r)

struct BonusWordsCampaignDto : Features::FeatureCampaignDto {
    std::optional<std::vector<BonusWordProgressBar>> p;
};
CORVELLA_JSON_DERIVED_FIELDS(BonusWordsCampaignDto, Features::FeatureCampaignDto, p)

struct BonusWordsConfig : Features::FeatureCampaignConfig<BonusWordsCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"bonus_words"};
};
TILLORA_SCHEMA_BASE_FIELDS(BonusWordsConfig, Features::FeatureCampaignConfig<BonusWordsCampaignDto>)

// --- booster purchases ---

struct BoostersPurchasingItemDto {
    BoostersPurchasingType pt = BoostersPurchasingType::Coins;
    // The price: the payment page option id and the coin price alike.
    std::int32_t re = 0;
    SkuItemDto r;
    // Icon URL.
    std::optional<std::string> l;
};
CORVELLA_JSON_FIELDS(BoostersPurchasingItemDto, pt, re, r, l)

struct BoostersPurchasingCampaignDto : Features::FeatureCampaignDto {
    // Use the booster at once after a watched ad.
    bool iuads = false;
    std::optional<std::vector<BoostersPurchasingItemDto>> pi;
};
CORVELLA_JSON_DERIVED_FIELDS(BoostersPurchasingCampaignDto, Features::FeatureCampaignDto, iuads, pi)

struct BoostersPurchasingConfig : Features::FeatureCampaignConfig<BoostersPurchasingCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"boostersPurchasing"};
};
TILLORA_SCHEMA_BASE_FIELDS(BoostersPurchasingConfig, Features::FeatureCampaignConfig<BoostersPurchasingCampaignDto>)

// --- in-game and pre-game boosters ---

struct InGameBoosterDto {
    InGameBoosterType bt = InGameBoosterType::Hammer;
    std::int32_t minl = 0;
    std::int32_t maxl = 0;
    // Amount revealed the first time; buy price; a tutorial is required.
    std::int32_t fra = 0;
    std::int32_t ibp = 0;
    bool itr = false;
};
CORVELLA_JSON_FIELDS(InGameBoosterDto, bt, minl, maxl, fra, ibp, itr)

struct InGameBoostersCampaignDto : Features::FeatureCampaignDto {
    std::optional<std::vector<InGameBoosterDto>> bs;
};
CORVELLA_JSON_DERIVED_FIELDS(InGameBoostersCampaignDto, Features::FeatureCampaignDto, bs)

struct InGameBoostersConfig : Features::FeatureCampaignConfig<InGameBoostersCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"inGameBoosters"};
};
TILLORA_SCHEMA_BASE_FIELDS(InGameBoostersConfig, Features::FeatureCampaignConfig<InGameBoostersCampaignDto>)

struct PregameBoostersCampaignDto : Features::FeatureCampaignDto {};
TILLORA_SCHEMA_BASE_FIELDS(PregameBoostersCampaignDto, Features::FeatureCampaignDto)

struct PregameBoostersConfig : Features::FeatureCampaignConfig<PregameBoostersCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"pregameboosters"};
};
TILLORA_SCHEMA_BASE_FIELDS(PregameBoostersConfig, Features::FeatureCampaignConfig<PregameBoostersCampaignDto>)

// --- brilliance points ---

struct BrilliancePointsCampaignDto : Features::FeatureCampaignDto {
    // Points per word, streak bonus, points per task.
    std::int32_t ppw = 0;
    std::int32_t si = 0;
    std::int32_t ppt = 0;
    std::int32_t ppcc = 0;
    std::int32_t ppec = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(BrilliancePointsCampaignDto, Features::FeatureCampaignDto, ppw, si, ppt, ppcc, ppec)

struct BrilliancePointsConfig : Features::FeatureCampaignConfig<BrilliancePointsCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"brilliance_points"};
};
TILLORA_SCHEMA_BASE_FIELDS(BrilliancePointsConfig, Features::FeatureCampaignConfig<BrilliancePointsCampaignDto>)

// --- bubble gift ---

struct BubbleGiftItemDto {
    std::int32_t gid = 0;
    BubbleGiftOpenType ot = BubbleGiftOpenType::SoftCurrency;
    // Opening price; payment page option id.
    std::int32_t op = 0;
    std::int32_t ppid = 0;
    // Gift duration in minutes, or as a percentage of the session time (used when 1 to 100 and a session
    // time is known).
    std::int32_t gdm = 0;
    std::int32_t gdp = 0;
    std::int32_t gcem = 0;
    // Butterfly delay in minutes, or as a percentage of the session time (same rule).
    std::int32_t bdm = 0;
    std::int32_t bdp = 0;
    bool uj = false;
    std::int32_t imp = 0;
    SkuBundleDto rw;
};
CORVELLA_JSON_FIELDS(BubbleGiftItemDto, gid, ot, op, ppid, gdm, gdp, gcem, bdm, bdp, uj, imp, rw)

struct BubbleGiftCampaignDto : Features::FeatureCampaignDto {
    std::optional<std::vector<BubbleGiftItemDto>> i;
};
CORVELLA_JSON_DERIVED_FIELDS(BubbleGiftCampaignDto, Features::FeatureCampaignDto, i)

struct BubbleGiftConfig : Features::FeatureCampaignConfig<BubbleGiftCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"BubbleGift"};
};
TILLORA_SCHEMA_BASE_FIELDS(BubbleGiftConfig, Features::FeatureCampaignConfig<BubbleGiftCampaignDto>)

// --- daily chase ---

struct DailyChaseMilestoneDto {
    // Items to collect, as a percentage.
    std::int32_t itcp = 0;
    std::int32_t fbca = 0;
    SkuBundleDto rw;
};
CORVELLA_JSON_FIELDS(DailyChaseMilestoneDto, itcp, fbca, rw)

struct DailyChaseCampaignDto : Features::FeatureCampaignDto {
    // Button icon; lobby button visible; level file name; collected item image.
    std::optional<std::string> iimg;
    bool lbv = false;
    std::optional<std::string> lfn;
    std::optional<std::string> ciiu;
    SkuBundleDto drw;
    // Free bees available, and how many.
    bool fbe = false;
    std::int32_t fba = 0;
    bool sted = false;
    std::optional<std::vector<DailyChaseMilestoneDto>> m;
};
CORVELLA_JSON_DERIVED_FIELDS(DailyChaseCampaignDto, Features::FeatureCampaignDto, iimg, lbv, lfn, ciiu, drw, fbe, fba,
                             sted, m)

struct DailyChaseConfig : Features::FeatureCampaignConfig<DailyChaseCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"daily_chase"};
};
TILLORA_SCHEMA_BASE_FIELDS(DailyChaseConfig, Features::FeatureCampaignConfig<DailyChaseCampaignDto>)

// --- end-level reward ---

struct EndLevelRewardCampaignDto : Features::FeatureCampaignDto {
    // Chest reward; capacity; impressions.
    bool ch = false;
    std::int32_t c = 0;
    std::int32_t imp = 0;
    SkuBundleDto rw;
};
CORVELLA_JSON_DERIVED_FIELDS(EndLevelRewardCampaignDto, Features::FeatureCampaignDto, ch, c, imp, rw)

struct EndLevelRewardConfig : Features::FeatureCampaignConfig<EndLevelRewardCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"endLevelReward"};
};
TILLORA_SCHEMA_BASE_FIELDS(EndLevelRewardConfig, Features::FeatureCampaignConfig<EndLevelRewardCampaignDto>)

// --- excellent word ---

struct ExcellentWordCampaignDto : Features::FeatureCampaignDto {
    // Letters; cooldown in words; congratulation kinds.
    std::int32_t ln = 0;
    std::int32_t cdw = 0;
    std::optional<std::vector<ExcellentWordType>> ct;
};
CORVELLA_JSON_DERIVED_FIELDS(ExcellentWordCampaignDto, Features::FeatureCampaignDto, ln, cdw, ct)

struct ExcellentWordConfig : Features::FeatureCampaignConfig<ExcellentWordCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"excellentWord"};
};
TILLORA_SCHEMA_BASE_FIELDS(ExcellentWordConfig, Features::FeatureCampaignConfig<ExcellentWordCampaignDto>)

// --- install gift ---

struct InGameInstallGiftCampaignDto : Features::FeatureCampaignDto {
    // Store links, package name and scheme of the promoted app.
    std::optional<std::string> aLink;
    std::optional<std::string> iLink;
    std::optional<std::string> pn;
    std::optional<std::string> sch;
    std::int32_t adls = 0;
    std::int32_t adrs = 0;
    // Delays before the next and the first showing, minutes; caps per session and per day.
    std::int32_t dbn = 0;
    std::int32_t dbs = 0;
    std::int32_t sc = 0;
    std::int32_t dc = 0;
    // Application name and icon, bundle icon.
    std::optional<std::string> an;
    std::optional<std::string> ai;
    std::optional<std::string> bi;
    SkuBundleDto r;
};
CORVELLA_JSON_DERIVED_FIELDS(InGameInstallGiftCampaignDto, Features::FeatureCampaignDto, aLink, iLink, pn, sch, adls,
                             adrs, dbn, dbs, sc, dc, an, ai, bi, r)

struct InGameInstallGiftConfig : Features::FeatureCampaignConfig<InGameInstallGiftCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"inGameInstallGift"};
};
TILLORA_SCHEMA_BASE_FIELDS(InGameInstallGiftConfig, Features::FeatureCampaignConfig<InGameInstallGiftCampaignDto>)

// --- rewarded-video gift ---

struct InGameRvGiftRewardDto {
    double ecpm = 0.0;
    // Show as a popup; close-button delay.
    bool sx2ap = false;
    std::int32_t cbd = 0;
    SkuBundleDto rw;
};
CORVELLA_JSON_FIELDS(InGameRvGiftRewardDto, ecpm, sx2ap, cbd, rw)

struct InGameRVGiftItemDto {
    std::int32_t id = 0;
    std::int32_t c = 0;
    // Rewards by eCPM.
    std::optional<std::vector<InGameRvGiftRewardDto>> r;
};
CORVELLA_JSON_FIELDS(InGameRVGiftItemDto, id, c, r)

struct InGameRVGiftCampaignDto : Features::FeatureCampaignDto {
    // Cap per day.
    std::int32_t c = 0;
    std::int64_t bt = 0;
    std::int64_t adls = 0;
    std::int64_t adrs = 0;
    // Enabled in the farm mode; cap and cooldown (seconds) of the doubled reward.
    bool sx2 = false;
    std::int32_t c2 = 0;
    std::int64_t bt2 = 0;
    // Cooldowns in seconds: between balloons, between the popup and the balloon, after the popup closed.
    std::int64_t bhc = 0;
    std::int64_t gvc = 0;
    std::int64_t pcac = 0;
    // The balloon is sticky.
    bool bst = false;
    std::int64_t asdls = 0;
    std::optional<std::vector<InGameRVGiftItemDto>> items;
};
CORVELLA_JSON_DERIVED_FIELDS(InGameRVGiftCampaignDto, Features::FeatureCampaignDto, c, bt, adls, adrs, sx2, c2, bt2,
                             bhc, gvc, pcac, bst, asdls, items)

struct InGameRVGiftConfig : Features::FeatureCampaignConfig<InGameRVGiftCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"inGameRVGift"};
};
TILLORA_SCHEMA_BASE_FIELDS(InGameRVGiftConfig, Features::FeatureCampaignConfig<InGameRVGiftCampaignDto>)

// --- level rush ---

struct LevelRushStageDto {
    std::int32_t id = 0;
    // Levels per stage; time per level in minutes; cost of extra time.
    std::int32_t lc = 0;
    std::int32_t lt = 0;
    std::int32_t etc = 0;
    std::int32_t et = 0;
    // Reward amount and reward.
    std::int32_t ra = 0;
    SkuBundleDto r;
};
CORVELLA_JSON_FIELDS(LevelRushStageDto, id, lc, lt, etc, et, ra, r)

struct LevelRushCampaignDto : Features::FeatureCampaignDto {
    LevelRushTypes it = LevelRushTypes::SKU;
    bool sro = false;
    std::optional<std::vector<LevelRushStageDto>> stages;
};
CORVELLA_JSON_DERIVED_FIELDS(LevelRushCampaignDto, Features::FeatureCampaignDto, it, sro, stages)

struct LevelRushConfig : Features::FeatureCampaignConfig<LevelRushCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"levelRush"};
};
TILLORA_SCHEMA_BASE_FIELDS(LevelRushConfig, Features::FeatureCampaignConfig<LevelRushCampaignDto>)

// --- puzzle adventure ---

struct PuzzleAdventurePieceDto {
    std::int32_t id = 0;
    // Price as a balance percentage, bounded by minP and maxP.
    float bpp = 0.0f;
    std::int32_t minP = 0;
    std::int32_t maxP = 0;
    // Rewarded videos needed.
    std::int32_t ap = 0;
    SkuBundleDto r;
};
CORVELLA_JSON_FIELDS(PuzzleAdventurePieceDto, id, bpp, minP, maxP, ap, r)

struct PuzzleAdventureCampaignDto : Features::FeatureCampaignDto {
    // Enabled at the end of the released content.
    bool eofc = false;
    std::optional<std::string> efid;
    // Previous and next location names, location image.
    std::optional<std::string> pln;
    std::optional<std::string> nln;
    std::optional<std::string> il;
    std::int32_t tem = 0;
    SkuBundleDto r;
    std::optional<std::vector<PuzzleAdventurePieceDto>> ps;
};
CORVELLA_JSON_DERIVED_FIELDS(PuzzleAdventureCampaignDto, Features::FeatureCampaignDto, eofc, efid, pln, nln, il, tem, r,
                             ps)

struct PuzzleAdventureConfig : Features::FeatureCampaignConfig<PuzzleAdventureCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"puzzleAdventure"};
};
TILLORA_SCHEMA_BASE_FIELDS(PuzzleAdventureConfig, Features::FeatureCampaignConfig<PuzzleAdventureCampaignDto>)

struct PuzzleAdventureCollectionCampaignDto : Features::FeatureCampaignDto {
    // Ids of the collected puzzle adventure campaigns.
    std::optional<std::vector<std::int32_t>> pacids;
    // Button enabled in the lobby; wall name; button enabled on the main screen; background colour.
    bool eol = false;
    std::optional<std::string> lcn;
    bool eomp = false;
    std::optional<std::string> sbc;
    SkuBundleDto r;
};
CORVELLA_JSON_DERIVED_FIELDS(PuzzleAdventureCollectionCampaignDto, Features::FeatureCampaignDto, pacids, eol, lcn, eomp,
                             sbc, r)

struct PuzzleAdventureCollectionConfig : Features::FeatureCampaignConfig<PuzzleAdventureCollectionCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"puzzleAdventureCollection"};
};
TILLORA_SCHEMA_BASE_FIELDS(PuzzleAdventureCollectionConfig,
                           Features::FeatureCampaignConfig<PuzzleAdventureCollectionCampaignDto>)

// --- seasonal quest rows ---

struct SeasonalQuestDto {
    std::int32_t id = 0;
    std::optional<std::string> campaign_name;
    std::int64_t start_ts = 0;
    std::int64_t end_ts = 0;
    std::int32_t segment = 0;
    // The in-app message that introduces the quest.
    std::int32_t intro_inapp = 0;
    std::optional<std::string> header_img;
    std::optional<std::string> header_foreground_img;
    std::optional<std::string> header_ribbon_img;
    std::int32_t required_items_config = 0;
    std::int32_t levels = 0;
    // Segments for which the rewarded-video column is disabled.
    std::optional<std::vector<std::int32_t>> rv_column_disable_segments;
    bool team_gift_enabled = false;
    std::int32_t team_gift_bundle = 0;
    std::optional<std::string> team_gift_icon;
};
CORVELLA_JSON_FIELDS(SeasonalQuestDto, id, campaign_name, start_ts, end_ts, segment, intro_inapp, header_img,
                     header_foreground_img, header_ribbon_img, required_items_config, levels,
                     rv_column_disable_segments, team_gift_enabled, team_gift_bundle, team_gift_icon)

struct SeasonalQuestProgressRvDto {
    std::int32_t reqpp = 0;
    std::int32_t rewpp = 0;
};
CORVELLA_JSON_FIELDS(SeasonalQuestProgressRvDto, reqpp, rewpp)

struct SeasonalQuestLevelDto {
    std::int32_t id = 0;
    std::int32_t bramwells_box_bundle = 0;
    // Bundle ids of the rewarded-video box and of the box, and the box's segments.
    std::int32_t rv_box_bundle = 0;
    std::int32_t box_bundle = 0;
    std::optional<std::vector<std::int32_t>> box_segments;
    std::int32_t items_required = 0;
    // The quest the level belongs to.
    std::int32_t campaign_id = 0;
    std::optional<std::vector<SeasonalQuestProgressRvDto>> progress_rvs;
};
CORVELLA_JSON_FIELDS(SeasonalQuestLevelDto, id, bramwells_box_bundle, rv_box_bundle, box_bundle, box_segments,
                     items_required, campaign_id, progress_rvs)

} // namespace Corvella::Tillora

// Reading and writing these records is compiled once, in InLevelConfigs.cpp.
CORVELLA_JSON_EXTERN(Corvella::Tillora::BonusWordProgressBar);
CORVELLA_JSON_EXTERN(Corvella::Tillora::BonusWordsCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::BonusWordsConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::BoostersPurchasingItemDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::BoostersPurchasingCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::BoostersPurchasingConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::InGameBoosterDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::InGameBoostersCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::InGameBoostersConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::PregameBoostersCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::PregameBoostersConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::BrilliancePointsCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::BrilliancePointsConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::BubbleGiftItemDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::BubbleGiftCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::BubbleGiftConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DailyChaseMilestoneDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DailyChaseCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::DailyChaseConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::EndLevelRewardCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::EndLevelRewardConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::ExcellentWordCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::ExcellentWordConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::InGameInstallGiftCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::InGameInstallGiftConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::InGameRvGiftRewardDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::InGameRVGiftItemDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::InGameRVGiftCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::InGameRVGiftConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::LevelRushStageDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::LevelRushCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::LevelRushConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::PuzzleAdventurePieceDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::PuzzleAdventureCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::PuzzleAdventureConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::PuzzleAdventureCollectionCampaignDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::PuzzleAdventureCollectionConfig);
CORVELLA_JSON_EXTERN(Corvella::Tillora::SeasonalQuestDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::SeasonalQuestProgressRvDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::SeasonalQuestLevelDto);
