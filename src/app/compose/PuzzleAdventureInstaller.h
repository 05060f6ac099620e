#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The puzzle adventure (PuzzleAdventureInstaller.cpp): the placement listeners of the composed adventure and
// collection features, with the activation reading the farm through the game's farm switch, task data, player
// profile and content limit; the lobby tutorial's popup and its delayed listener.
std::unique_ptr<GameInstaller> MakePuzzleAdventureInstaller();

} // namespace Corvella::App
