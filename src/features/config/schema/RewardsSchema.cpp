/*
 * Registers the reward, daily word, gift, profile, task cost and bundle configurations in the tag
 * table, and instantiates the JSON mapping for part of their records. The two lists differ in
 * scope: AddRewardTags takes in every tagged configuration of the header, while the instantiations
 * stop at the seasonal rooms. A new configuration therefore needs a line in AddRewardTags here,
 * even when its mapping is instantiated in a sibling source.
 */
#include "features/config/schema/RewardsSchema.h"
#include "features/config/schema/DataTagTable.h"

#include "framework/json/JsonCodec.h"

namespace Corvella::Tillora {

// Only types that declare a DataAttribute are listed; the item and campaign records nested in
// them, and AvatarItem, carry no tag of their own.
void AddRewardTags(DataTagTable& table) {
    table.Add<DesignPointsConfig>();
    table.Add<HourlyBonusConfig>();
    table.Add<DailyBonusConfig>();
    table.Add<MonthlyRewardsConfig>();
    table.Add<DormantCalendarConfig>();
    table.Add<LevelRewardConfig>();
    table.Add<LocationRewardConfig>();
    table.Add<PiggyBankConfig>();
    table.Add<StampCardConfig>();
    table.Add<WeeklyBonusConfig>();
    table.Add<WelcomeBackGiftConfig>();
    table.Add<WelcomeBonusConfig>();
    table.Add<SeasonalRoomConfig>();
    table.Add<NotificationsConfig>();
    table.Add<DailyWordConfig>();
    table.Add<DailyWordCalendarConfig>();
    table.Add<GiftsConfig>();
    table.Add<LeaderboardsConfig>();
    table.Add<LocalizationConfig>();
    table.Add<UserProfileConfig>();
    table.Add<VistaraContentAvailabilityConfig>();
    // The tags of this pair are easy to mix up: TasksCostConfig is "costs_tasks_v2", while
    // TasksRvCostConfig is "tasksCosts".
    table.Add<TasksCostConfig>();
    table.Add<TasksRvCostConfig>();
    table.Add<BundlesConfig>();
}

} // namespace Corvella::Tillora

// The JSON mapping of the records of RewardsSchema.h, compiled once for every reader and writer of them: the first
// records here, the others in RewardsSchemaDaily.cpp and RewardsSchemaProfile.cpp (side by side, each a third of the
// work).
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DesignPointsItemDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DesignPointsProgressRewardDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DesignPointsCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DesignPointsConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::HourlyBonusCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::HourlyBonusConfig);
// The daily bonus, monthly rewards and dormant calendar records, which sit between the hourly
// bonus and these in the header, are not instantiated here although their tags are added above.
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LevelRewardCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LevelRewardConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LocationRewardCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LocationRewardConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PiggyBankDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PiggyBankCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PiggyBankConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::StampCardCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::StampCardConfig);
// The letters belong to WeeklyBonusConfig itself, beside its campaigns, so one letter list serves
// all of them.
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::WeeklyBonusLetterItemDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::WeeklyBonusCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::WeeklyBonusConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::WelcomeBackGiftConfigItem);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::WelcomeBackGiftConfig);
// Has no campaign or item record to go with it: it derives straight from Data::StructuredData and
// holds a single bundle.
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::WelcomeBonusConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::SeasonalRoomCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::SeasonalRoomConfig);
