#include "features/config/schema/InLevelConfigs.h"

#include "framework/json/JsonCodec.h"

// The JSON mapping of the records of InLevelConfigs.h for level rush, puzzle adventure and its collection, and the
// seasonal quest, compiled once for every reader and writer of them (the list is split over InLevelConfigs.cpp and the
// files beside it, which compile side by side).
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
