#pragma once

// The lobby over the farm as the game's parts reach it (LobbyInstaller): the lobby layout with its HUD, the farm UI
// controller, the counters, the farm's name sign, the map button and the farm navigation popup.
//
// Main thread only.

#include "tasks/lobby/LobbyServices.h"
#include "ui/popups/PopupEventData.h"

#include <memory>

namespace Corvella::Tillora {
class UIVistaraHUD;
class VistaraUIController;
} // namespace Corvella::Tillora

namespace Corvella::App {

class LobbyScreen;
class LobbyTasksView;

class ILobby {
public:
    virtual ~ILobby() = default;

    // The lobby's screen (null once it has gone).
    virtual LobbyScreen* Screen() const = 0;
    // The services the lobby's parts are given, made anew over the game as it is (each hook holds it weakly).
    virtual Tillora::LobbyServices Services() = 0;
    // The lobby's HUD and farm UI controller, as the farm, the end of a level and the seasonal rooms reach them.
    virtual Tillora::UIVistaraHUD* Hud() const = 0;
    virtual Tillora::VistaraUIController* FarmUi() const = 0;
    // The shovel counter (counted up after a level), the tasks badge and the farm's name sign refreshed.
    virtual void Refresh(bool afterLevel) = 0;
    // The HUD's bottom-bar rule, applied by the game only when no game manager sets the bar.
    virtual void ApplyBottomBarRule() = 0;
    // The farm navigation popup (its seasonal tab joins it once built), with what opened it for its analytics.
    virtual bool OpenFarmMap(Popups::PopupEventDataPtr eventData = nullptr) = 0;
    virtual void CloseFarmMap() = 0;
    virtual bool IsFarmMapOpen() const = 0;
    // The bottom bar's "Tasks" opens these task rows, whose own button gives way to it while the bar shows.
    virtual void ConnectTasks(LobbyTasksView& tasks) = 0;
};

// The lobby the living root holds, or null (also without a root); and its HUD and farm UI controller.
std::shared_ptr<ILobby> FindLobby();
// Its screen, or null.
LobbyScreen* FoundLobbyScreen();
Tillora::UIVistaraHUD* FoundLobbyHud();
Tillora::VistaraUIController* FoundLobbyFarmUi();

} // namespace Corvella::App
