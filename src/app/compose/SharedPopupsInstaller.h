#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The shared popups (SharedPopupsInstaller.cpp): their services over the player, the lives the lives' installer put
// under the UI root, the built-in tile catalogue and the desktop stand-ins (PlayGameSharedPopups), made among the
// screens, after the lives, and registered with the root as `ISharedPopups`; the game's popup manager lists the
// shared popups with them, and the level screens, the store and the end of a level read the tile styles there.
std::unique_ptr<GameInstaller> MakeSharedPopupsInstaller();

} // namespace Corvella::App
