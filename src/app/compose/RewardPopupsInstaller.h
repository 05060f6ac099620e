#pragma once

// The reward presentation's part of the game: the non-blocking reward popup (the flying rewards), and the fly
// targets of the lobby's HUD counters (coins, shovels), over the player's balances.

#include <memory>

namespace Corvella::App {

class GameInstaller;

std::unique_ptr<GameInstaller> MakeRewardPopupsInstaller();

} // namespace Corvella::App
