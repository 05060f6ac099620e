#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The level's services (LevelInstaller.cpp): the level plugins' services and serializer, the level bank over the
// shipped pack (no content server: nothing is downloaded), the word-game feature (its state in the player's feature
// states), the level configuration and controller, the puzzle loader; the word game's settings and saved state read
// with the features, the composed features a level's plugins read, and the popup flow's start-from-level row.
// Registers GameLevel (the level plugins' context).
std::unique_ptr<GameInstaller> MakeLevelInstaller();

} // namespace Corvella::App
