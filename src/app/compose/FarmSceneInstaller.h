#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The farm (FarmSceneInstaller.cpp, FarmSwitchOfGame.cpp, FarmPopupsOfGame.cpp), registered with the root as
// IGameFarm from the screens on: with the presentation, the farm scene over the game's farm data, player and task
// rules, its camera the game's scene camera, the one farm switch controller over its loader (ticked each frame,
// typed "farm <id>" on the farm view), the re-choice of the farm's restored objects, the location restored and
// seasonal view rows; the farm's popups, which the popup manager lists first. The farm goes with its registration,
// after every part has released.
std::unique_ptr<GameInstaller> MakeFarmSceneInstaller();

} // namespace Corvella::App
