#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The lobby and its HUD (LobbyInstaller.cpp): the lobby screen from resources/layouts/lobby.json with its HUD
// (UIVistaraHUD), the farm UI controller (shovel counter, tasks badge), the coin and lives counters, the farm's name
// sign, the bottom bar's buttons, the map button with the farm navigation popup (farm_navigation) listed with the popup
// manager, the play and daily-puzzle buttons (LobbyPlayButton.h), the idle hint, the HUD's groups, the debug console
// (--debug) and the opening screen; the level just won, told when the lobby shows again. Registers GameLobby; the
// HUD and the farm UI controller are registered with the root (AM::Register) once every screen is built.
std::unique_ptr<GameInstaller> MakeLobbyInstaller();

} // namespace Corvella::App
