#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The level rush (LevelRushInstaller.cpp): the composed feature joins the level plugins' services with the device's
// connection for its team-tournament reward, and new levels carry its plugin ("LevelRush"); the plugin serializer's
// entry restores it with a saved level (the game's plugin serializer takes it at its construction).
std::unique_ptr<GameInstaller> MakeLevelRushInstaller();

} // namespace Corvella::App
