#pragma once

// The seasonal tab of the farm navigation map: one tile per seasonal room that runs now or that the player has
// played, in the order of the farm data set's seasonal rooms, then one unbound tile made from the template;
// below the feature's minimum level a locker instead. The list starts at the active, uncompleted room's tile,
// else at the available, uncompleted room with the most completed tasks. Rebuilding the tab destroys the tiles
// of the earlier build first. "map_shown" reports the tiles as available and completed.
//
// The navigation popup builds it once (`Initialize`) and switches it on with `OpenSeasonalTab` (or `Show` and
// `Hide` as its tab toggle changes); `Refresh` rebuilds it. Main thread only.

#include "tasks/seasonal/SeasonalNavigationItemController.h"
#include "tasks/seasonal/SeasonalServices.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class SeasonalTabController : public Engine::Behaviour {
public:
    SeasonalTabController() = default;
    SeasonalTabController(const SeasonalTabController& other);

    // Scene references.
    Engine::ObjectPtr<SeasonalNavigationItemController> _seasonalItem;
    Engine::ObjectPtr<Engine::UI::RectTransform> _seasonalContentParent;
    Engine::ObjectPtr<Engine::GameObject> _seasonalTabWindowGo;
    Engine::ObjectPtr<Engine::GameObject> _seasonalLockerWindowGo;
    Engine::ObjectPtr<Engine::UI::TextLabel> _lockerLevelText;

    void SetServices(std::shared_ptr<const SeasonalServices> services) { services_ = std::move(services); }
    // Completes the lobby's NewMapSeasonal indicator (may be empty).
    void SetIndicatorCompleter(std::function<void()> complete) { completeIndicator_ = std::move(complete); }

    // Builds the tiles, picks the starting panel and writes the locker's level.
    void Initialize();
    // Switches the tab on (building it first when it was never built) and sends its "map_shown".
    void OpenSeasonalTab();
    void Show();
    void Hide();
    // Builds the tab again (the old tiles destroyed).
    void Refresh();

    void SetTooltipItemsHiden();
    void SendEvent(const std::string& trigger);
    bool IsSeasonalRoomAlreadyPlayed(const FarmData_SO& farmData) const;

    const std::vector<Engine::ObjectPtr<SeasonalNavigationItemController>>& SeasonalItems() const noexcept {
        return _seasonalItems;
    }
    // The unbound last tile of the list (null before a build or when locked).
    SeasonalNavigationItemController* LastTile() const noexcept { return lastTile_.Get(); }
    // The panel the snapping list starts at.
    std::int32_t StartingPanel() const noexcept { return startingPanel_; }
    bool IsInitialized() const noexcept { return initialized_; }

protected:
    void OnEnable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void InstantiateSeasonalItems();
    void NavigateSeasonalScrollToProperItem();
    SeasonalNavigationItemController* AddTile();
    void DestroyTiles();
    bool IsCompleted(const std::string& farm) const;
    std::int32_t LastIndexOf(const std::string& farm) const;

    std::shared_ptr<const SeasonalServices> services_;
    std::function<void()> completeIndicator_;
    std::shared_ptr<SeasonalRoomsFeature> _feature;
    std::vector<Engine::ObjectPtr<SeasonalNavigationItemController>> _seasonalItems;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> builtTiles_;
    Engine::ObjectPtr<SeasonalNavigationItemController> lastTile_;
    std::int32_t startingPanel_ = 0;
    bool initialized_ = false;
};

} // namespace Corvella::Tillora
