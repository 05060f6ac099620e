#include "features/config/schema/InLevelConfigs.h"

#include "framework/json/JsonCodec.h"

// The JSON mapping of the records of InLevelConfigs.h for daily chase, the end-level reward, excellent word, and the
// install and rewarded-video gifts, compiled once for every reader and writer of them (the list is split over
// InLevelConfigs.cpp and the files beside it, which compile side by side).
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DailyChaseMilestoneDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DailyChaseCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::DailyChaseConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::EndLevelRewardCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::EndLevelRewardConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::ExcellentWordCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::ExcellentWordConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InGameInstallGiftCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InGameInstallGiftConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InGameRvGiftRewardDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InGameRVGiftItemDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InGameRVGiftCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InGameRVGiftConfig);
