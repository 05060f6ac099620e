#pragma once

// The farm switch as the parts reach it (FarmSwitchInstaller): the one switch controller over the farm scene's loader
// (none when the farm could not be composed), the switch to another farm, and the lobby's Play through it.

#include "framework/core/Task.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {
class ISwitchPopups;
class VistaraSwitchController;
} // namespace Corvella::Tillora

namespace Corvella::App {

class GameFarmSwitch {
public:
    virtual ~GameFarmSwitch() = default;

    virtual std::shared_ptr<Tillora::VistaraSwitchController> Controller() const = 0;
    // The popups the switch and the farm controllers open.
    virtual std::shared_ptr<Tillora::ISwitchPopups> Popups() const = 0;
    // Shows the farm of that type (the farm map's choice): the switch to it behind the loading screen, then its
    // controller attached to the task rules and the farm view refreshed. True once the farm is shown (at once when it
    // already is); false without a farm switch, or when the switch was refused or failed (logged; the switch tells
    // the player).
    virtual Task<bool> SwitchToFarmAsync(std::string farmType) = 0;
    // The lobby's Play: the level starts through the switch (the game manager's word mode without one).
    virtual void PlayFromLobby() = 0;
};

} // namespace Corvella::App
