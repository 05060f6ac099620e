#pragma once

// The choices popup as the game composes it: the popup's services (the active farm through FarmChoicesHost, the
// placement queues, the game's rewarded videos and store screen, the design points bar over the game's feature)
// and the choices popup action's services (the popup manager's open popups, the farm's game-time calls, the design
// points campaign for the popup's in-data). Main thread only.

#include "farm/scene/choices/ChoicePopupAction.h"
#include "framework/app/IMessenger.h"
#include "placements/PlacementCollection.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/state/Player2.h"
#include "store/IStoreScreen.h"
#include "ui/popups/framework/PopupServices.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {
class FarmController;
struct ChoicesPopupServices;
class DesignPointsFeature;
class TasksUtility;
} // namespace Corvella::Tillora

namespace Corvella::App {

struct GameChoicesPopup {
    static constexpr const char* LayoutKey = "choices_popup";

    struct Dependencies {
        // The active farm's controller (null while there is none).
        std::function<Tillora::FarmController*()> ActiveFarm;
        std::shared_ptr<Tillora::PlacementCollection> Placements;
        std::shared_ptr<Store::IStoreScreen> Store;
        // The player whose inventory's awards the popup hears while it shows (may be gone).
        std::weak_ptr<Tillora::Player2> Player;
        // The task prices (a re-choice's recalculated price); may be null.
        const Tillora::TasksUtility* Costs = nullptr;
        // The game's design points feature as it is when asked (null, or none yet: no bar).
        std::function<std::shared_ptr<Tillora::DesignPointsFeature>()> DesignPoints;
        // Hears the design points bar's completion (may be null).
        std::shared_ptr<IMessenger> Messenger;
    };

    static std::shared_ptr<const Tillora::ChoicesPopupServices> Services(Dependencies dependencies);
    // The game's design points feature as it is at each call (`find` may answer null, before the features are
    // composed or without one: the forwarder then answers as a feature without campaign).
    static std::shared_ptr<Tillora::DesignPointsFeature>
    ComposedDesignPoints(std::function<std::shared_ptr<Tillora::DesignPointsFeature>()> find);
    // The popup and its tile as components of the popup manager's layout loader.
    static void RegisterLayouts(Engine::UI::UILayoutLoader& loader, const Tillora::ChoicesPopupServices& services);
    // The open popups and hiding come from the installed popup manager.
    static Tillora::ChoicePopupActionServices
    ActionServices(std::function<void(float seconds, std::function<void()> action)> callAfter,
                   std::shared_ptr<Tillora::DesignPointsFeature> designPoints);
};

} // namespace Corvella::App
