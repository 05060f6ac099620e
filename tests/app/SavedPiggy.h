#pragma once

// The piggy bank's state in a session's save file.

#include "framework/json/Json.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Corvella::App::Testing {

// The saved "PiggyBank" state's coins and capacity; none without one.
inline std::optional<std::pair<std::int64_t, std::int64_t>> SavedPiggy(const Json::JsonValue& save) {
    const Json::JsonValue& features = save["player"]["features"];
    if (!features.is_array()) {
        return std::nullopt;
    }
    for (const auto& feature : features) {
        if (feature.value("f", std::string()) != "PiggyBank") {
            continue;
        }
        std::string text = feature.value("s", std::string());
        std::replace(text.begin(), text.end(), '\'', '"');
        const Json::JsonValue state = Json::JsonValue::parse(text, nullptr, false);
        if (!state.is_object() || !state["cs"].is_object()) {
            return std::nullopt;
        }
        return std::pair{state["cs"].value("c", std::int64_t{-1}), state["cs"].value("cc", std::int64_t{-1})};
    }
    return std::nullopt;
}

} // namespace Corvella::App::Testing
