#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The game modes (GameModesInstaller.cpp): the game manager of src/app/modes over the game (GameModes: its scene,
// popups, farms and root, holding the game weakly), with its level backgrounds over the shipped pictures, the lobby
// buttons' modes and the event manager's player data; the back key; the game's entry into the farm once it has
// loaded. Registers Modes::GameManager (the root's AM::GameManager too).
std::unique_ptr<GameInstaller> MakeGameModesInstaller();

} // namespace Corvella::App
