#pragma once

#include "puzzle/game/WordGameFeatureLevelSave.h"

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

// The word-game feature's stored state (tag "WordGame" of the player's "Features" store).
struct WordGameFeatureState {
    // Id of the background last set; 0 when none.
    std::int32_t currentBackgroundItemId = 0;
    std::optional<std::vector<WordGameFeatureLevelSave>> levels;

    bool operator==(const WordGameFeatureState&) const = default;
};
CORVELLA_JSON_FIELDS(WordGameFeatureState, currentBackgroundItemId, levels)

} // namespace Corvella::Tillora
