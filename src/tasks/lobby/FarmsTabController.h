#pragma once

// The farms tab of the farm navigation map: a tile per farm from the first farm up to the farm where released
// content ends, then the "Coming Soon" tile (with the puzzle-adventure tile in place of one farm while a
// campaign can start), the scroll to the active farm, and the "map_shown" event. Rebuilding the tab removes
// the tiles of an earlier build first, so a kept popup never lists a farm twice. Main thread only.

#include "tasks/lobby/FarmNavigationPuzzleItemUI.h"
#include "tasks/lobby/LobbyServices.h"
#include "tasks/lobby/NavigationFarmItemUI.h"

#include "farm/scene/switching/FarmTransitionIconsDataSet_SO.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/OrderedMap.h"
#include "framework/core/Task.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class FarmsTabController : public Engine::Behaviour {
public:
    static constexpr const char* ComingSoonKey = "farm.navigationItem.coming_soon";
    static constexpr const char* ComingSoonDefault = "Coming Soon";

    // Scene references and settings.
    bool invertOrder = false;
    Engine::ObjectPtr<NavigationFarmItemUI> farmItem;
    Engine::ObjectPtr<Engine::UI::RectTransform> farmContentParent;
    Engine::ObjectPtr<FarmNavigationPuzzleItemUI> puzzleAdventureItem;

    void SetServices(LobbyServices services) { services_ = std::move(services); }
    // Loads the farm pictures (null or failing: no pictures).
    using IconsLoader = std::function<Task<std::shared_ptr<const FarmTransitionIconsDataSet_SO>>(CancellationToken)>;
    void SetIconsLoader(IconsLoader loader) { iconsLoader_ = std::move(loader); }
    // Where the puzzle-adventure tile goes: a campaign could be made active (empty: never); the built tile is then
    // handed to setUpTile (its progress and its way into the campaign).
    void SetPuzzleAdventureStarter(std::function<bool()> tryActivate,
                                   std::function<void(FarmNavigationPuzzleItemUI&)> setUpTile = {}) {
        tryActivatePuzzle_ = std::move(tryActivate);
        setUpPuzzleTile_ = std::move(setUpTile);
    }

    // Loads the pictures, builds the tiles and scrolls to the tile at the index (not awaited).
    void Initialize(std::int32_t index);
    // The same, awaited.
    Task<> InitializeAsync(std::int32_t index);
    void InstantiateFarmsItems();
    void ScrollToItem(std::int32_t index);
    void SetTooltipItemsHiden();
    std::int32_t GetLastOpenedFarmIndex() const;
    void SendEvent(const std::string& trigger);

    const std::vector<Engine::ObjectPtr<NavigationFarmItemUI>>& FarmItems() const noexcept { return farmItems_; }
    NavigationFarmItemUI* ComingSoonItem() const { return comingSoon_.Get(); }
    FarmNavigationPuzzleItemUI* PuzzleItem() const { return puzzleTile_.Get(); }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    template <typename T> T* AddTile(const T& templateItem, const std::string& name);
    void ClearTiles();
    std::vector<FarmDataPtr> FarmList() const;

    LobbyServices services_;
    IconsLoader iconsLoader_;
    std::function<bool()> tryActivatePuzzle_;
    std::function<void(FarmNavigationPuzzleItemUI&)> setUpPuzzleTile_;
    std::shared_ptr<const FarmTransitionIconsDataSet_SO> farmsTransitionIconsData_;
    OrderedMap<std::string, FarmTransitionImage> farmsTransitionIconsMap_;
    std::vector<Engine::ObjectPtr<NavigationFarmItemUI>> farmItems_;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> builtTiles_;
    Engine::ObjectPtr<NavigationFarmItemUI> comingSoon_;
    Engine::ObjectPtr<FarmNavigationPuzzleItemUI> puzzleTile_;
};

} // namespace Corvella::Tillora
