/*
 * Connects the reward components to the layout loader: for each class name it hands over a
 * function that fills a component's public fields from the members a layout gives. Those functions
 * run later, when the loader meets the class name, so Register has to run before such a layout is
 * loaded. The strings are the format that layouts are written in; the fields behind them can be
 * renamed freely, the strings only together with the layouts.
 */
#include "ui/items/rewards/RewardItemLayouts.h"

#include "ui/effects/EffectLayoutMembers.h"
#include "ui/items/rewards/DiviceScreenDetector.h"
#include "ui/items/rewards/DynamicGridLayout.h"
#include "ui/items/rewards/FakeBalanceOverride.h"
#include "ui/items/rewards/ItemGridController.h"
#include "ui/items/rewards/ItemGridLayoutController.h"
#include "ui/items/rewards/RewardChestGrid.h"
#include "ui/items/rewards/RewardSkuItem.h"

namespace Corvella::Tillora {

using namespace Effects::LayoutMembers;

void RewardItemLayouts::Register(Engine::UI::UILayoutLoader& loader) {
    Add<DynamicGridLayout>(loader, "DynamicGridLayout", [](DynamicGridLayout& grid, const Members& m) {
        m.Reference("smallLayout", grid.smallLayout);
        m.Reference("mediumLayoutLineOne", grid.mediumLayoutLineOne);
        m.Reference("mediumLayoutLineTwo", grid.mediumLayoutLineTwo);
        m.Reference("bigLayoutLineOne", grid.bigLayoutLineOne);
        m.Reference("bigLayoutLineTwo", grid.bigLayoutLineTwo);
        m.Reference("bigLayoutLineThree", grid.bigLayoutLineThree);
        m.Reference("bigLayoutLineFour", grid.bigLayoutLineFour);
        // The rows are known once the tree is built: clean them then, as the component does when created.
        Engine::ObjectPtr<DynamicGridLayout> held(&grid);
        // The callback runs after this function has returned, so it captures an object pointer by
        // value and tests it first: a grid that is gone by then is skipped, where a captured
        // reference would dangle.
        m.later([held] {
            if (held) {
                held->CleanLayouts();
            }
        });
    });
    Add<FakeBalanceOverride>(loader, "FakeBalanceOverride", [](FakeBalanceOverride& overlay, const Members& m) {
        m.Reference("coinsBalanceEffect", overlay.coinsBalanceEffect);
        m.Reference("shovelsBalanceEffect", overlay.shovelsBalanceEffect);
        m.Reference("onShowEffect", overlay.onShowEffect);
        m.Reference("onHideEffect", overlay.onHideEffect);
    });
    // It has no members to fill; the entry is there so that layouts can place the component by
    // name.
    Add<DiviceScreenDetector>(loader, "DiviceScreenDetector", [](DiviceScreenDetector&, const Members&) {});
    Add<ItemGridController>(loader, "ItemGridController", [](ItemGridController& grid, const Members& m) {
        m.Reference("itemPrefab", grid.itemPrefab);
        m.Reference("line1Grid", grid.line1Grid);
        m.Reference("line2Grid", grid.line2Grid);
        m.References("grids", grid.Grids);
        m.Integer("maxCountGrid1", grid.maxCountGrid1);
    });
    Add<ItemGridLayoutController>(loader, "ItemGridLayoutController",
                                  [](ItemGridLayoutController& grid, const Members& m) {
                                      m.Enum("currentFlow", grid.CurrentFlow, {"OldBased", "Generic"});
                                      m.Reference("itemPrefab", grid.itemPrefab);
                                      m.Reference("itemGenericPrefab", grid.itemGenericPrefab);
                                      m.Reference("grid", grid.grid);
                                      m.References("grids", grid.Grids);
                                      m.Integer("maxCountGrid", grid.maxCountGrid);
                                  });
    Add<RewardSkuItem>(loader, "RewardSkuItem", [](RewardSkuItem& item, const Members& m) {
        // The layout names differ from the field names here: staticItem is the resting cell and
        // rewardItem the flying one, so swapping them would swap the two roles.
        m.Reference("staticItem", item._genericUISkuItemStatic);
        m.Reference("rewardItem", item._genericUISkuItemReward);
        m.Reference("awardEffect", item._awardEffect);
    });
    Add<RewardChestGrid>(loader, "RewardChestGrid", [](RewardChestGrid& grid, const Members& m) {
        m.Reference("awardingEffect", grid._awardingEffect);
        // The order of the paths matters, because the grid hands a bundle's items to its cells
        // from the first one on.
        m.References("cells", grid._genericUISkuItems);
    });
}

} // namespace Corvella::Tillora
