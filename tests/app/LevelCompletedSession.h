#pragma once

// Winning a level of the shipped pack in a session that ends levels through the level-completed road.

#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Corvella::App::Testing {

// Types every word of the level once its board is up; the last word ends the level. The first level opens with a
// new player's intro story and then its words tutorial, which lets only the guided word through: it is played as
// the guide asks, past the story, never typed while the story may be taking the input.
inline void WinShippedLevel(GameProcess& game, const ShippedLevels& levels, std::int32_t level) {
    if (level == 1) {
        PlayTheFirstLevel(game, levels.Words(1));
        return;
    }
    const std::string title = "Level " + std::to_string(level) + "\n";
    const std::string screen = game.WaitForScreen("level " + std::to_string(level), [&title](const std::string& s) {
        return Contains(s, title) && !BoardOf(s).empty();
    });
    const auto words = levels.Words(level);
    EXPECT_EQ(PlayAllButTheLast(game, BoardOf(screen), words), words.size() - 1);
    game.Type(words.back());
}

} // namespace Corvella::App::Testing
