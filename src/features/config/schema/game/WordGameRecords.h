#pragma once

// The configuration records that hold the level plugins' own rows (collectable items, spawn rules, in-game
// reward items, the seasonal quest's required items): they sit above the plugins so that the rows keep one
// definition.

#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/FeatureRecords.h"
#include "puzzle/plugins/CollectableItem.h"
#include "puzzle/plugins/InGameRewardItem.h"

#include "backend/data/StructuredData.h"
#include "framework/json/JsonFields.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// "inGameCollectableItems": a structured-data record, not a feature configuration.
struct InGameCollectableItemConfig : Data::StructuredData {
    static constexpr Data::StructuredDataAttribute DataAttribute{"inGameCollectableItems"};

    std::optional<std::vector<CollectableItem>> items;
    std::optional<std::vector<ItemSpawnRule>> rules;
    std::optional<std::string> iconImageURL;
};
CORVELLA_JSON_DERIVED_FIELDS(InGameCollectableItemConfig, Data::StructuredData, items, rules, iconImageURL)

struct InGameRewardCampaignDto : Features::FeatureCampaignDto {
    std::optional<std::vector<InGameRewardItemDto>> i;
};
CORVELLA_JSON_DERIVED_FIELDS(InGameRewardCampaignDto, Features::FeatureCampaignDto, i)

struct InGameRewardConfig : Features::FeatureCampaignConfig<InGameRewardCampaignDto> {
    static constexpr Data::StructuredDataAttribute DataAttribute{"inGameReward"};

    // Spawn rules of the jumping items, in groups by id.
    std::optional<std::vector<ItemSpawnRule>> rules;
};
CORVELLA_JSON_DERIVED_FIELDS(InGameRewardConfig, Features::FeatureCampaignConfig<InGameRewardCampaignDto>, rules)

// "seasonalQuests": a feature configuration without campaigns.
struct SeasonalQuestConfig : Features::FeatureConfig {
    static constexpr Data::StructuredDataAttribute DataAttribute{"seasonalQuests"};

    std::optional<std::vector<SeasonalQuestDto>> quests;
    std::optional<std::vector<SeasonalQuestLevelDto>> levels;
    std::optional<std::vector<SeasonalQuestRequiredItemDto>> requiredItems;
};
CORVELLA_JSON_DERIVED_FIELDS(SeasonalQuestConfig, Features::FeatureConfig, quests, levels, requiredItems)

} // namespace Corvella::Tillora
