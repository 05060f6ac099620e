#pragma once

#include "puzzle/plugins/LevelType.h"

#include "framework/json/JsonFields.h"

#include <optional>
#include <string>

namespace Corvella::Tillora {

// One saved in-progress game of the word-game feature's state: the level type (written as its number) and the
// JSON text of the saved game.
struct WordGameFeatureLevelSave {
    LevelType levelType = LevelType::Main;
    std::optional<std::string> state;

    bool operator==(const WordGameFeatureLevelSave&) const = default;
};
CORVELLA_JSON_FIELDS(WordGameFeatureLevelSave, levelType, state)

} // namespace Corvella::Tillora
