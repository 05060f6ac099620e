#include "features/config/schema/RewardsSchema.h"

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
