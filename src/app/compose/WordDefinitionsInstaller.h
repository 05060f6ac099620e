#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The word definitions (WordDefinitionsInstaller.cpp): one LevelWordDefinitions made with the level services over
// the game's configuration, application information, network reachability, player and game manager, registered
// with the root as LevelWordDefinitions; every level screen is handed its definitions and gets its definitions
// button once it stands; the game's end cancels a fetch in flight (the definitions hold the game manager).
std::unique_ptr<GameInstaller> MakeWordDefinitionsInstaller();

} // namespace Corvella::App
