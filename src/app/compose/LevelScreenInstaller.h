#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The level screen (LevelScreenInstaller.cpp): what a level is played with (the player, the level flow over the
// puzzle loader, the game manager, the placements, the popups, the lives, the configuration, the segments, the coin
// prices, and what the parts add), the level screen from resources/layouts/word_game_screen.json and
// level_moves_counter.json built for each level under the scene with what the parts add to it
// (LevelScreenExtensions), and its release. Registers GameLevelScreens.
std::unique_ptr<GameInstaller> MakeLevelScreenInstaller();

} // namespace Corvella::App
