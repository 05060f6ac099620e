#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The start from a level (RunWordGameRowInstaller.cpp): the popup flow's "RunWordGameAction" row, handed to the
// root's wiring with the game's placement registrations; when the wiring runs it, the action is registered over the
// game's player, segments, level configuration and controller, the modes' game manager and the pre-game boosters
// (held weakly or owned by the game); a game without its level services logs that and registers nothing. Registers
// nothing with the root.
std::unique_ptr<GameInstaller> MakeRunWordGameRowInstaller();

} // namespace Corvella::App
