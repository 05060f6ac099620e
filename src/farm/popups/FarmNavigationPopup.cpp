/*
 * Opens the farm list at the active farm, carries out the player's pick and decides when the
 * seasonal tab should open instead. No services are cached: each decision asks the source afresh,
 * and callbacks that are not set are skipped or read as "no". The layout registration is separate
 * from any popup instance: it teaches a loader to build the tab and its tiles, and takes the
 * lobby's services through a factory.
 */
#include "farm/popups/FarmNavigationPopup.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

#include <algorithm>

namespace Corvella::Tillora {

// The positioning tween is left out, so a copy never shares a running animation with its source.
FarmNavigationPopup::FarmNavigationPopup(const FarmNavigationPopup& other)
    : GenericPopup(other), _farmsTab(other._farmsTab), _seasonalButtonGo(other._seasonalButtonGo),
      _seasonalTabToggle(other._seasonalTabToggle), servicesSource_(other.servicesSource_) {}

void FarmNavigationPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    // Moves the copied references from the source's parts to the clone's, so that showing the
    // clone does not initialize the original's tab.
    _farmsTab.Reset(map.Remap(_farmsTab.Get()));
    _seasonalButtonGo.Reset(map.Remap(_seasonalButtonGo.Get()));
    _seasonalTabToggle.Reset(map.Remap(_seasonalTabToggle.Get()));
}

void FarmNavigationPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                    std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    if (FarmsTabController* tab = _farmsTab.Get()) {
        // The tab is given a position in the farm list, not a farm name.
        tab->Initialize(NavigateScrollToLastOpenedFarm());
    }
    Widgets::UISafeTool::SetSceneItemActive(_seasonalButtonGo.Get(), false);
}

void FarmNavigationPopup::OnDisable() {
    // Killed before the handle is replaced, because dropping the handle first would leave no way
    // to stop the animation through it.
    _positioningTween.Kill();
    _positioningTween = Engine::Tween();
    GenericPopup::OnDisable();
}

// The result is an index: with farms a, b and c and b active it is 1. Zero stands for the first
// farm but also for an unknown active farm, an empty list or missing services, so it does not
// prove that a farm exists there.
std::int32_t FarmNavigationPopup::NavigateScrollToLastOpenedFarm() const {
    const FarmPopupsServices services = Services();
    if (!services.FarmTypes || !services.ActiveFarmType) {
        return 0;
    }
    const std::vector<std::string> farms = services.FarmTypes();
    const auto found = std::find(farms.begin(), farms.end(), services.ActiveFarmType());
    return found == farms.end() ? 0 : static_cast<std::int32_t>(found - farms.begin());
}

void FarmNavigationPopup::NavigationButtonClickHandler(const std::string& type) {
    // Kept before the popups close: closing this popup may release it.
    const FarmPopupsServices services = Services();
    if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
        manager->ForceCloseAllPopups();
    }
    if (services.SwitchFarms) {
        services.SwitchFarms(type);
    }
}

// The change is sent even if the toggle is already on, so the tab is asked to open on each call.
void FarmNavigationPopup::OpenSeasonalTab() {
    if (Engine::UI::Toggle* toggle = _seasonalTabToggle.Get()) {
        // The engine keeps no selected object: the tab hears the change once, then the toggle shows it.
        toggle->OnValueChanged().Invoke(true);
        toggle->SetIsOnWithoutNotify(true);
    }
}

// The checks run in order: available tasks keep the farms tab, then a finished farm with a
// successor keeps it too, and everything else opens the seasonal tab. A completed and developed
// farm with no successor configured therefore opens it.
bool FarmNavigationPopup::OpenSeasonalTabIfFarmTasksNotAvailable() {
    const FarmPopupsServices services = Services();
    const std::string farm = services.CurrentFarmId ? services.CurrentFarmId() : std::string();
    // Without this callback the farm counts as having no tasks, and the decision moves on to the
    // completion checks.
    if (services.HasAvailableTasks && services.HasAvailableTasks(farm)) {
        return false;
    }
    // Makes an unset question answer false instead of throwing std::bad_function_call.
    const auto asks = [&farm](const std::function<bool(const std::string&)>& question) {
        return question && question(farm);
    };
    // All parts must be present and answer yes, so one missing callback is enough to make the farm
    // count as not finished.
    const bool finishedWithSuccessor = asks(services.IsFarmMarkedCompleted) && asks(services.IsFarmDeveloped) &&
                                       services.IsNextFarmAvailableInConfig && services.IsNextFarmAvailableInConfig();
    if (finishedWithSuccessor) {
        return false;
    }
    OpenSeasonalTab();
    return true;
}

// A room counts when its farm is among the seasonal types and either the room is active or that
// farm has completed or available tasks. An inactive room can thus still make the answer true.
bool FarmNavigationPopup::IsAnySeasonalRoomAvailable() const {
    const FarmPopupsServices services = Services();
    if (!services.SeasonalFarmTypes || !services.SeasonalRooms) {
        return false;
    }
    const auto rooms = services.SeasonalRooms->SeasonalRooms();
    for (const std::string& farm : services.SeasonalFarmTypes()) {
        for (const auto& room : rooms) {
            // Null entries in the room list are skipped, and the task question is asked only for a
            // matching room that is not active.
            if (room && room->FarmId() == farm &&
                (room->IsActive() ||
                 (services.DidCompleteOrHasTasksForFarm && services.DidCompleteOrHasTasksForFarm(farm)))) {
                return true;
            }
        }
    }
    return false;
}

// The builders copy both callbacks because they run later, when a template is built. The services
// factory is likewise called once per built component, not at registration, so the lobby's
// services need not be ready yet.
void FarmNavigationPopup::RegisterFarmsTab(Engine::UI::UILayoutLoader& loader, std::function<LobbyServices()> services,
                                           std::function<void(FarmsTabController&)> setUpTab) {
    using Popups::PopupLayouts;
    loader.RegisterComponent("FarmsTabController", [services, setUpTab](Engine::GameObject& go, const nlohmann::json& c,
                                                                        const PopupLayouts::Later& later) {
        auto* tab = go.AddComponent<FarmsTabController>();
        PopupLayouts::Reference(go, c, "_farmItem", later, tab->farmItem);
        PopupLayouts::Reference(go, c, "_farmContentParent", later, tab->farmContentParent);
        PopupLayouts::Reference(go, c, "_puzzleAdventureItem", later, tab->puzzleAdventureItem);
        // An absent flag keeps the tab's own default. The type is checked by hand so that a wrong
        // value fails through the layout's error naming the member, not through the JSON library's
        // own exception.
        if (const auto invert = c.find("_invertOrder"); invert != c.end()) {
            if (!invert->is_boolean()) {
                PopupLayouts::Fail("_invertOrder", "is not true or false");
            }
            tab->invertOrder = invert->get<bool>();
        }
        if (services) {
            tab->SetServices(services());
        }
        // Runs after SetServices, so the callback receives a tab that already has its services
        // when a factory was given.
        if (setUpTab) {
            setUpTab(*tab);
        }
    });
    loader.RegisterComponent("FarmNavigationPuzzleItemUI", [services](Engine::GameObject& go, const nlohmann::json& c,
                                                                      const PopupLayouts::Later& later) {
        auto* tile = go.AddComponent<FarmNavigationPuzzleItemUI>();
        PopupLayouts::Reference(go, c, "_enterButton", later, tile->enterButton);
        PopupLayouts::Reference(go, c, "_scoreText", later, tile->scoreText);
        PopupLayouts::Reference(go, c, "_mainProgressBar", later, tile->mainProgressBar);
        // A tile gets its services from its own builder and does not rely on the tab to pass them
        // on.
        if (services) {
            tile->SetServices(services());
        }
    });
    loader.RegisterComponent("NavigationFarmItemUI", [services](Engine::GameObject& go, const nlohmann::json& c,
                                                                const PopupLayouts::Later& later) {
        auto* tile = go.AddComponent<NavigationFarmItemUI>();
        PopupLayouts::Reference(go, c, "_enterButton", later, tile->enterButton);
        PopupLayouts::Reference(go, c, "_vistaraName", later, tile->vistaraName);
        PopupLayouts::Reference(go, c, "_summaryText", later, tile->summaryText);
        PopupLayouts::Reference(go, c, "_iconImage", later, tile->iconImage);
        PopupLayouts::Reference(go, c, "_progressText", later, tile->progressText);
        // This member and the two below hold whole scene items, not components on them, so each is
        // stored through a callback that resets the tile's pointer.
        PopupLayouts::Object(go, c, "_progressHandler", later,
                             [tile](Engine::GameObject& group) { tile->progressHandler.Reset(&group); });
        PopupLayouts::Object(go, c, "_cover", later, [tile](Engine::GameObject& cover) { tile->cover.Reset(&cover); });
        PopupLayouts::Object(go, c, "_completedSign", later,
                             [tile](Engine::GameObject& sign) { tile->completedSign.Reset(&sign); });
        if (services) {
            tile->SetServices(services());
        }
    });
}

} // namespace Corvella::Tillora
