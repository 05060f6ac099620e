#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The level's tutorials (LevelTutorialsInstaller.cpp): each level screen is built with the level's tutorials as
// its services hold them (nothing runs until they are attached), and once the screen stands, after every other
// part has attached to it, gets its checks (run when its board is ready), its in-game tutorial controller with the
// level's strategies, registered with the root (the root's in-game tutorial controller while the screen stands),
// its first-use booster tutorial with the tip view, and the bonus-words button's first-time tooltip; all of it
// goes with the screen. The words, island and saga tutorials show on the screen's own tutorial view
// (resources/layouts/word_game_tutorial_view.json, below the popups); a tutorial the farm's tutorial controller
// does not list runs as the built-in story of its name (resources/NovelScripts). Registers nothing of its own.
std::unique_ptr<GameInstaller> MakeLevelTutorialsInstaller();

} // namespace Corvella::App
