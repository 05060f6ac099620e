#include "features/config/schema/RewardsSchema.h"

#include "framework/json/JsonCodec.h"

// The JSON mapping of the records of RewardsSchema.h for the notifications, the daily word and its calendar, gifts, the
// daily bonus, the monthly rewards and the returning-player calendar, compiled once for every reader and writer of them
// (the list is split over RewardsSchema.cpp and the files beside it, which compile side by side).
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
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DailyBonusRewardDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DailyBonusCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DailyBonusConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::MonthlyRewardDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::MonthlyRewardsCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::MonthlyRewardsConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DormantCalendarRewardDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DormantCalendarCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DormantCalendarConfig);
