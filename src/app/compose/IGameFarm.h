#pragma once

// The farm as the game's parts reach it (FarmSceneInstaller): the farm scene, the one farm switch controller over
// its loader, the re-choice of the farm's restored objects, the switch to another farm, and the farm's popups the
// popup manager lists first.
//
// Main thread only.

#include "app/PopupTemplates.h"

#include "framework/core/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Engine::UI {
class UILayoutLoader;
}

namespace Corvella::Tillora {
class VistaraSwitchController;
struct ChoicesPopupServices;
} // namespace Corvella::Tillora

namespace Corvella::App {

class FarmRechoice;
class FarmScene;

class IGameFarm {
public:
    virtual ~IGameFarm() = default;

    // The farm: its assets, its loader and the loaded farm (null before the presentation, and without the
    // addressable assets, the configuration archive or the farm data).
    virtual FarmScene* Scene() const = 0;
    // The one farm switch controller over the farm scene's loader (null without a farm).
    virtual std::shared_ptr<Tillora::VistaraSwitchController> Switch() const = 0;
    // The re-choice of the farm's restored objects (null without a farm).
    virtual std::shared_ptr<FarmRechoice> Rechoice() const = 0;
    // Shows the farm of that type: the switch to it behind the loading screen, then its controller attached to the
    // task rules with its tutorials and the farm view refreshed; the farm left is released and its controller
    // detached. True once the farm is shown (at once when it already is); false without a farm switch, or when the
    // switch was refused or failed (logged; the switch tells the player). The switch holds the farm weakly.
    virtual Task<bool> SwitchToFarmAsync(std::string farmType) = 0;
    // The farm's popups (layouts and templates) over the choices popup's services, which the popup manager lists
    // first; their services are read as each popup is built.
    virtual std::function<void(Engine::UI::UILayoutLoader&, std::vector<PopupTemplate>&)>
    PopupsListing(std::shared_ptr<const Tillora::ChoicesPopupServices> choices) = 0;
};

// The farm the living root holds, or null (also without a root).
std::shared_ptr<IGameFarm> FindGameFarm();
// Its farm scene, farm switch controller and re-choice; each null without a farm.
FarmScene* FoundFarmScene();
std::shared_ptr<Tillora::VistaraSwitchController> FoundFarmSwitch();
std::shared_ptr<FarmRechoice> FoundFarmRechoice();

} // namespace Corvella::App
