#pragma once

// The lobby over the farm as the parts reach it (LobbyInstaller): its screen, HUD and farm UI controller, the
// services the lobby's views share, the farm map, and the lobby shown or hidden.

#include "tasks/lobby/LobbyServices.h"

namespace Corvella::Tillora {
class IVistaraUIController;
class UIVistaraHUD;
} // namespace Corvella::Tillora

namespace Corvella::App {

class LobbyScreen;

class GameLobby {
public:
    virtual ~GameLobby() = default;

    // Null until the lobby is built.
    virtual LobbyScreen* Screen() const = 0;
    virtual Tillora::IVistaraUIController* UIController() const = 0;
    virtual Tillora::UIVistaraHUD* Hud() const = 0;
    // The services of the lobby's views, read from the game's parts when asked.
    virtual Tillora::LobbyServices MakeServices() = 0;
    // The farm map (the farm navigation popup on the game's popup manager).
    virtual bool OpenFarmMap() = 0;
    virtual void CloseFarmMap() = 0;
    virtual bool IsFarmMapOpen() const = 0;
    // The lobby over the farm shown (the shovel counter counted up after a level), or hidden for a level.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void ApplyBottomBarRule() = 0;
};

} // namespace Corvella::App
