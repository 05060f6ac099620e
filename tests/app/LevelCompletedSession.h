#pragma once

// Winning a level of the shipped pack in a session that ends levels through the level-completed road.

#include "GameProcess.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Corvella::App::Testing {

// Types every word of the level once its board is up; the last word ends the level.
inline void WinShippedLevel(GameProcess& game, const ShippedLevels& levels, std::int32_t level) {
    const std::string title = "Level " + std::to_string(level) + "\n";
    const std::string screen = game.WaitForScreen("level " + std::to_string(level), [&title](const std::string& s) {
        return Contains(s, title) && !BoardOf(s).empty();
    });
    const auto words = levels.Words(level);
    EXPECT_EQ(PlayAllButTheLast(game, BoardOf(screen), words), words.size() - 1);
    game.Type(words.back());
}

} // namespace Corvella::App::Testing
