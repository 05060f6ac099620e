#pragma once

// The records of the in-game collectable items and of the seasonal quest that the level's seasonal-quest
// item is made of.

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Tillora {

// One collectable item of the in-game collectable items feature.
struct CollectableItem {
    std::int32_t id = 0;
    std::optional<std::string> item_name;
    std::optional<std::string> image_url;
    std::optional<std::string> lobby_image_url;

    bool operator==(const CollectableItem&) const = default;
};
CORVELLA_JSON_FIELDS(CollectableItem, id, item_name, image_url, lobby_image_url)

// How often a level's item may move: in levels of level_words words, change_pos_count times. Rules come in
// groups keyed by their id.
struct ItemSpawnRule {
    std::int32_t id = 0;
    std::int32_t level_words = 0;
    std::int32_t change_pos_count = 0;

    bool operator==(const ItemSpawnRule&) const = default;
};
CORVELLA_JSON_FIELDS(ItemSpawnRule, id, level_words, change_pos_count)

// The item a seasonal quest collects: its entry id, the collectable's id (item_id) and the chance, in
// percent, that a level carries it.
struct SeasonalQuestRequiredItemDto {
    std::int32_t id = 0;
    std::int32_t item_id = 0;
    float weight = 0.0f;

    bool operator==(const SeasonalQuestRequiredItemDto&) const = default;
};
CORVELLA_JSON_FIELDS(SeasonalQuestRequiredItemDto, id, item_id, weight)

} // namespace Corvella::Tillora
