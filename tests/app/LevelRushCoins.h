#pragma once

// The coins the level rush paid, as the game showed them or as its saves tell: a coin rush pays its stage's reward
// with every level won in its time and counts the level in its saved progress ("p"); back in the farm its completion
// popup counts what was paid since it showed last ("+50" over "coins"). Sessions that count a player's coins exactly
// add these rather than knowing the rush's stages.

#include "SessionScreens.h"

#include "framework/json/Json.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Corvella::App::Testing {

// The sum of the coins the completion popups in `output` (a game's screens, "----" between two) showed, each popup
// counted once however many screens it stayed on.
inline std::int64_t LevelRushCoinsShown(const std::string& output) {
    const std::string layer = "+ LevelRushCompletePopup\n";
    const std::string separator = "----\n";
    std::int64_t coins = 0;
    bool showing = false;
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t next = output.find(separator, at + 1);
        const std::size_t end = next == std::string::npos ? output.size() : next;
        const std::size_t popup = output.find(layer, at);
        const bool shows = popup != std::string::npos && popup < end;
        if (shows && !showing) {
            // The popup's count, the first "+n" line of its layer, over "coins".
            const std::size_t value = output.find("\n  +", popup);
            const std::size_t line = value == std::string::npos ? value : output.find('\n', value + 4);
            const std::string number = value == std::string::npos || line == std::string::npos
                                           ? std::string()
                                           : output.substr(value + 4, line - value - 4);
            const bool digits =
                !number.empty() && number.size() < 10 && number.find_first_not_of("0123456789") == std::string::npos;
            if (digits && line < end && output.compare(line, 9, "\n  coins\n") == 0) {
                coins += std::stoll(number);
            }
        }
        showing = shows;
        at = end;
    }
    return coins;
}

// The coins the rush paid for the levels it counted between two saves (its saved progress rising from one to the
// other: level k of the rush, from 0, pays the reward "ra" of the stage it falls in, the stages taking "lc" levels
// each), by the stages of `configuration` (the game's "levelRush.json"); 0 when the rush counted none (a rush given
// up on the way counts from 0 again).
inline std::int64_t LevelRushCoinsPaid(const Json::JsonValue& before, const Json::JsonValue& after,
                                       const std::string& configuration) {
    const auto progress = [](const Json::JsonValue& save) {
        const Json::JsonValue state = SavedFeatureState(save, "LevelRush");
        return state.is_object() ? state.value("p", std::int64_t{0}) : std::int64_t{0};
    };
    const std::int64_t to = progress(after);
    std::int64_t from = progress(before);
    from = from > to ? 0 : from;
    const Json::JsonValue rush = Json::JsonValue::parse(configuration, nullptr, false);
    const Json::JsonValue& campaigns = rush.is_object() ? rush["c"] : rush;
    if (!campaigns.is_array() || campaigns.empty() || !campaigns[0]["stages"].is_array()) {
        return 0;
    }
    std::int64_t coins = 0;
    for (std::int64_t level = from; level < to; ++level) {
        std::int64_t first = 0;
        for (const Json::JsonValue& stage : campaigns[0]["stages"]) {
            const std::int64_t count = stage.value("lc", std::int64_t{0});
            if (level < first + count) {
                coins += stage.value("ra", std::int64_t{0});
                break;
            }
            first += count;
        }
    }
    return coins;
}

} // namespace Corvella::App::Testing
