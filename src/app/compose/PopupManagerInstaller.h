#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The game's popup manager (PopupManagerInstaller.cpp), once every part's screens stand: `LevelPopups` under the UI
// root with the flow popups, the farm's popups and every installer's (ListPopups), registered with the root as
// IGamePopups; the registration goes (and the popups with it) after every part has released.
std::unique_ptr<GameInstaller> MakePopupManagerInstaller();

} // namespace Corvella::App
