#pragma once

// The coins the end-level reward paid, as the saves tell: each payment lowers the campaign's saved count of
// payments left ("cap", the campaign's "c" before its first state) and pays the campaign's coins ("rw" of
// endLevelReward.json). Sessions that count a player's coins exactly add these rather than knowing on which levels
// the reward comes.

#include "SessionScreens.h"

#include "support/BuildPaths.h"

#include "framework/json/Json.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Corvella::App::Testing {

// The first campaign of the built-in endLevelReward.json (a null value when it does not read).
inline Json::JsonValue ShippedEndLevelCampaign() {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "endLevelReward.json");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const Json::JsonValue config = Json::JsonValue::parse(text, nullptr, false);
    return config.is_object() && config["c"].is_array() && !config["c"].empty() ? config["c"][0] : Json::JsonValue();
}

// The coins the end-level reward paid between the saves `before` (a null value for a new player) and `after`; 0
// where the reward paid nothing (its segment not the player's, or no state saved).
inline std::int64_t EndLevelRewardCoinsPaid(const Json::JsonValue& before, const Json::JsonValue& after) {
    const Json::JsonValue campaign = ShippedEndLevelCampaign();
    if (!campaign.is_object()) {
        return 0;
    }
    const std::int64_t all = campaign.value("c", std::int64_t{0});
    const auto left = [all](const Json::JsonValue& save) {
        const Json::JsonValue state = save.is_object() ? SavedFeatureState(save, "EndLevelReward") : Json::JsonValue();
        return state.is_object() ? state.value("cap", all) : all;
    };
    std::int64_t coins = 0;
    const Json::JsonValue& skus = campaign["rw"]["skus"];
    // The reward's SKU list: id, amount pairs; coins are SKU 1.
    for (std::size_t i = 0; skus.is_array() && i + 1 < skus.size(); i += 2) {
        if (skus[i].get<std::int64_t>() == 1) {
            coins += skus[i + 1].get<std::int64_t>();
        }
    }
    return (left(before) - left(after)) * coins;
}

} // namespace Corvella::App::Testing
