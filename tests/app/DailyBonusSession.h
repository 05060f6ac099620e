#pragma once

// The daily bonus's popup in a terminal session on the built-in configuration: what its second day pays, the popup
// on screen, and its reward collected until the popup has closed itself.

#include "GameProcess.h"
#include "SessionScreens.h"

#include <cstdint>
#include <string>

namespace Corvella::App::Testing {

// resources/configuration/daily_bonus.json and monthly_rewards.json: the second day's coins and the monthly chest
// of two active days.
inline constexpr std::int64_t DailyBonusDayTwoCoins = 150;
inline constexpr std::int64_t DailyBonusFirstChestCoins = 50;

inline bool ShowsDailyPopup(const std::string& s) {
    return Contains(s, "+ DailyBonusPopup\n") && Contains(s, "Day 1 ");
}

// From the daily popup's showing to its close: the items, "Tap to collect", the close 1.33 s after the tap.
inline void CollectInTheDailyPopup(GameProcess& game, const std::string& items) {
    game.WaitForScreen("the daily reward to collect", [&items](const std::string& s) {
        return ShowsDailyPopup(s) && Contains(s, items) && Contains(s, "] Tap to collect");
    });
    game.Type("Tap to collect");
    game.WaitForScreen("the daily popup closed by itself",
                       [](const std::string& s) { return !Contains(s, "+ DailyBonusPopup\n"); });
}

} // namespace Corvella::App::Testing
