#include "features/config/schema/InLevelConfigs.h"

#include "framework/json/JsonCodec.h"

// The JSON mapping of the records of InLevelConfigs.h, compiled once for every reader and writer of them: the first
// records here, the others in InLevelConfigsRewards.cpp and InLevelConfigsEvents.cpp (side by side, each a third of the
// work).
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
