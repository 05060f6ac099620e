#pragma once

// The game's remote key-value settings: the data set "gc" of the configuration archive, one member "values",
// an array that alternates key and value texts: [key1, value1, key2, value2, ...].

#include "backend/data/StructuredData.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Data {

struct GameClientConfig : StructuredData {
    static constexpr StructuredDataAttribute DataAttribute{"gc"};

    std::optional<std::vector<std::optional<std::string>>> values;
};
CORVELLA_JSON_DERIVED_FIELDS(GameClientConfig, StructuredData, values)

} // namespace Corvella::Data
