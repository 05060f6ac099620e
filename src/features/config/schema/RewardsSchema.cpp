#include "features/config/schema/RewardsSchema.h"

#include <array>

namespace Corvella::Tillora {

namespace {

constexpr std::array rewardTags{
    MakeSchemaTag<DesignPointsConfig>("DesignPointsConfig"),
    MakeSchemaTag<LevelRewardConfig>("LevelRewardConfig"),
    MakeSchemaTag<LocationRewardConfig>("LocationRewardConfig"),
    MakeSchemaTag<StampCardConfig>("StampCardConfig"),
    MakeSchemaTag<WeeklyBonusConfig>("WeeklyBonusConfig"),
    MakeSchemaTag<WelcomeBackGiftConfig>("WelcomeBackGiftConfig"),
    MakeSchemaTag<WelcomeBonusConfig>("WelcomeBonusConfig"),
    MakeSchemaTag<SeasonalRoomConfig>("SeasonalRoomConfig"),
    MakeSchemaTag<NotificationsConfig>("NotificationsConfig"),
    MakeSchemaTag<DailyWordConfig>("DailyWordConfig"),
    MakeSchemaTag<DailyWordCalendarConfig>("DailyWordCalendarConfig"),
    MakeSchemaTag<GiftsConfig>("GiftsConfig"),
    MakeSchemaTag<LeaderboardsConfig>("LeaderboardsConfig"),
    MakeSchemaTag<LocalizationConfig>("LocalizationConfig"),
    MakeSchemaTag<UserProfileConfig>("UserProfileConfig"),
    MakeSchemaTag<VistaraContentAvailabilityConfig>("VistaraContentAvailabilityConfig"),
    MakeSchemaTag<TasksCostConfig>("TasksCostConfig"),
    MakeSchemaTag<TasksRvCostConfig>("TasksRvCostConfig"),
    MakeSchemaTag<BundlesConfig>("BundlesConfig"),
};

} // namespace

std::span<const SchemaTag> RewardSchemaTags() {
    return rewardTags;
}

} // namespace Corvella::Tillora
