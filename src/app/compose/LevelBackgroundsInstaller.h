#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The level backgrounds (LevelBackgroundsInstaller.cpp): once the game manager is made, its backgrounds over the
// shipped pictures (the word-game feature's current and shown backgrounds, the current farm's default picture, the
// switch popup queued on the placements), registered with the root as ILevelBackgrounds for the level screen's
// colour.
std::unique_ptr<GameInstaller> MakeLevelBackgroundsInstaller();

} // namespace Corvella::App
