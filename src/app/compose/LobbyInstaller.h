#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The lobby and its HUD (LobbyInstaller.cpp), with the screens: the lobby layout (resources/layouts/lobby.json) under
// the UI root, registered with the root as ILobby, with the lobby HUD (`UIVistaraHUD`: its bottom-bar rule applied
// once the game has loaded), the farm UI controller (`VistaraUIController`: the shovel counter counted up after a
// level, the tasks badge), the coin (`UISkuCounter`) and lives counters, the bottom bar's task and farms buttons, the
// farm-name sign ("FarmSign/Title", written by the farm on screen whenever the lobby shows or a farm has loaded:
// "Wild Oak Farm" for a new player), the map button with its remembered glow, the HUD's button groups
// (`LobbyHudGroups`), the opening screen until the first farm shows, in test builds the debug console with its save
// tools, the idle hint hand, and the play and daily puzzle buttons (LobbyPlayButton.cpp: "Level N" with its ribbon,
// the "LobbyPlayButtonAction" rows, "BackToLobby" when a level gives way to a seasonal room). With the popups: the
// farm navigation popup (`farm_navigation`) and its farms tab ("Name  done/total", "[n] Enter", "Coming Soon";
// Enter switches farms through the game's farm switch behind the loading screen); its seasonal tab joins it once
// built. The settings popup is the account's logging stand-in.
std::unique_ptr<GameInstaller> MakeLobbyInstaller();

} // namespace Corvella::App
