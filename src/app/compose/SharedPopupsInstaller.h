#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The game's popup manager and the shared popups (SharedPopupsInstaller.cpp): the popup manager under the scene
// (above every screen) with the popups around a level (LevelPopups), the flow popups, what every installer listed
// with it (ListPopups), and the shared popups over the player and the built-in tile catalogue, whose tile styles the
// board of every level shows. Registers LevelPopups and the tile styles (TileFeature).
std::unique_ptr<GameInstaller> MakeSharedPopupsInstaller();

} // namespace Corvella::App
