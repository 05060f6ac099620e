#pragma once

// The farm map (`farm_navigation`): the farms tab opened at the active farm (the first farm when the active one
// is not in the list), and the switch to the farm the player picks, after every popup has been closed. The
// seasonal tab opens when the current farm has no task left, except on a completed, developed farm whose
// successor is configured. Main thread only.
//
// Layout component "FarmNavigationPopup" (besides the shared popup members): paths _farmsTab, _seasonalButtonGo,
// _seasonalTabToggle (optional). The farms tab of its template comes from RegisterFarmsTab's components:
//   FarmsTabController {_farmItem, _farmContentParent: paths; _puzzleAdventureItem: path, optional;
//     _invertOrder: flag, optional}
//   FarmNavigationPuzzleItemUI {_enterButton, _scoreText, _mainProgressBar: paths, each optional}
//   NavigationFarmItemUI {_enterButton, _vistaraName, _summaryText, _iconImage, _progressHandler, _cover,
//     _completedSign, _progressText: paths, each optional}
// A member of the wrong kind fails the template with the loader's InvalidDataException naming it.

#include "farm/popups/FarmPopupsServices.h"

#include "tasks/lobby/FarmsTabController.h"

#include "platform/tween/Tween.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Corvella::Tillora {

class FarmNavigationPopup : public Popups::GenericPopup<Popups::DummyPopupData, Popups::DummyPopupData> {
public:
    FarmNavigationPopup() = default;
    FarmNavigationPopup(const FarmNavigationPopup& other);

    Engine::ObjectPtr<FarmsTabController> _farmsTab;
    Engine::ObjectPtr<Engine::GameObject> _seasonalButtonGo;
    Engine::ObjectPtr<Engine::UI::Toggle> _seasonalTabToggle;
    Engine::Tween _positioningTween;

    void SetServicesSource(std::function<FarmPopupsServices()> source) { servicesSource_ = std::move(source); }

    std::int32_t NavigateScrollToLastOpenedFarm() const;
    void NavigationButtonClickHandler(const std::string& type);
    void OpenSeasonalTab();
    // Answers whether it opened the seasonal tab.
    bool OpenSeasonalTabIfFarmTasksNotAvailable();
    bool IsAnySeasonalRoomAvailable() const;

    // The farms tab's layout components, handed the lobby's services when a template is built; setUpTab (may be
    // empty) then sets up each built tab (the puzzle-adventure tile's starter).
    static void RegisterFarmsTab(Engine::UI::UILayoutLoader& loader, std::function<LobbyServices()> services,
                                 std::function<void(FarmsTabController&)> setUpTab = {});

protected:
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    FarmPopupsServices Services() const { return servicesSource_ ? servicesSource_() : FarmPopupsServices(); }

    std::function<FarmPopupsServices()> servicesSource_;
};

} // namespace Corvella::Tillora
