#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The level services (LevelServicesInstaller.cpp), registered with the root as ILevelServices as the level services
// step begins: the plugin serializer over the game's plugin context, the level bank over the shipped pack, the
// word-game feature, the level configuration and controller; the puzzle loader once the game manager and every
// other part's level services stand. They are let go as the game's services go, after the game manager.
std::unique_ptr<GameInstaller> MakeLevelServicesInstaller();

} // namespace Corvella::App
