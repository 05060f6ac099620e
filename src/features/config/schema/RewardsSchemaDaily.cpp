#include "features/config/schema/RewardsSchema.h"

#include "framework/json/JsonCodec.h"

// The JSON mapping of the records of RewardsSchema.h for the notifications, the daily word and its calendar, and gifts,
// compiled once for every reader and writer of them (the list is split over RewardsSchema.cpp and the files beside it,
// which compile side by side).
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
