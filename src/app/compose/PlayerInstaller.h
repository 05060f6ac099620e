#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The player (PlayerInstaller.cpp): the save manager with the player facade ("save.json" in the data folder; a
// damaged file is set aside and logged), the player record and profile over the built-in farm data, the effects'
// services, and the game as the save manager's shell. Registers SaveManager, PlayerSaveBridge, IApplicationShell,
// Player2, Player, FarmDataCollection_SO and the screens' IFarmDataSet; hands the root the save manager, the farm data
// and the player's farm facts.
std::unique_ptr<GameInstaller> MakePlayerInstaller();

} // namespace Corvella::App
