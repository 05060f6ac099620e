#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The lives (LivesInstaller.cpp): the lives logic on its own object under the UI root, made first among the screens,
// following the player's inventory (its awards of lives, the unlimited lives of every start among them) and
// registered with the root as its scene component (AM::LivesManagerLogic), which initialises it; without a root it is
// initialised here. The game's parts reach it there.
std::unique_ptr<GameInstaller> MakeLivesInstaller();

} // namespace Corvella::App
