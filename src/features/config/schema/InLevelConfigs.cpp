#include "features/config/schema/InLevelConfigs.h"

#include "framework/json/JsonCodec.h"

// The JSON mapping of the records of InLevelConfigs.h, compiled once for every reader and writer of them.
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BonusWordProgressBar);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BonusWordsCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BonusWordsConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BoostersPurchasingItemDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BoostersPurchasingCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BoostersPurchasingConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InGameBoosterDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InGameBoostersCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InGameBoostersConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PregameBoostersCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PregameBoostersConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BrilliancePointsCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BrilliancePointsConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BubbleGiftItemDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BubbleGiftCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BubbleGiftConfig);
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
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LevelRushStageDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LevelRushCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LevelRushConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PuzzleAdventurePieceDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PuzzleAdventureCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PuzzleAdventureConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PuzzleAdventureCollectionCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PuzzleAdventureCollectionConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::SeasonalQuestDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::SeasonalQuestProgressRvDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::SeasonalQuestLevelDto);
