#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The pre-game boosters (PreGameBoostersInstaller.cpp): the one controller of the scene managers given its boosters
// once the features are composed (the ants, the woodpecker, the magic wand, the fireworks and the beetle, picked from
// the player's inventory with the buy popup for one not owned), the level HUD that starts the picks when a new level's
// board is ready, the data holder built on the level screen when first asked, and the out-of-moves offer's woodpecker.
std::unique_ptr<GameInstaller> MakePreGameBoostersInstaller();

} // namespace Corvella::App
