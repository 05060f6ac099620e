#include "features/config/schema/RewardsSchema.h"

#include "framework/json/JsonCodec.h"

namespace Corvella::Tillora {

void AddRewardTags(DataTagTable& table) {
    table.Add<DesignPointsConfig>();
    table.Add<LevelRewardConfig>();
    table.Add<LocationRewardConfig>();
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
    table.Add<TasksCostConfig>();
    table.Add<TasksRvCostConfig>();
    table.Add<BundlesConfig>();
}

} // namespace Corvella::Tillora

// The JSON mapping of the records of RewardsSchema.h, compiled once for every reader and writer of them.
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DesignPointsItemDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DesignPointsProgressRewardDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DesignPointsCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DesignPointsConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LevelRewardCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LevelRewardConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LocationRewardCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LocationRewardConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::StampCardCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::StampCardConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::WeeklyBonusLetterItemDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::WeeklyBonusCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::WeeklyBonusConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::WelcomeBackGiftConfigItem);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::WelcomeBackGiftConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::WelcomeBonusConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::SeasonalRoomCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::SeasonalRoomConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::NotificationsCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DailyNotificationDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::NotificationsConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DailyWordDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DailyWordLockDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DailyWordConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DailyWordCalendarWeekDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DailyWordCalendarMonthDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DailyWordCalendarConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InviteGiftTriggerDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InviteGiftDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::GiftsConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LeaderboardsConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LocalizationConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::UserProfileConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::AvatarItem);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::VistaraContentAvailabilityStateDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::VistaraContentAvailabilityConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::TasksCostOverrideData);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::TasksCostConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::TaskRvCostDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::TasksRvCostConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BundleItem);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BundlesConfig);
