/*
 * Connects the member names used in layouts with the fields of the grid components. Register gives
 * the loader one binder for each component name, and a binder receives a component with its
 * members and fills the fields by name. The strings are the contract with the layouts: renaming
 * one here without changing the layouts breaks the connection, while a field can be renamed
 * freely.
 */
#include "ui/items/grid/GridItemLayouts.h"

#include "ui/effects/EffectLayoutMembers.h"
#include "ui/items/grid/BoosterItemTimer.h"
#include "ui/items/grid/CustomGrid.h"
#include "ui/items/grid/GenericSKUGridItem.h"
#include "ui/items/grid/GiftFriendItem.h"
#include "ui/items/grid/TargetItemGridController.h"
#include "ui/items/sku/SkuItemLayouts.h"

#include <utility>

namespace Corvella::Tillora {

using namespace Effects::LayoutMembers;

void GridItemLayouts::Register(UILayoutLoader& loader, std::shared_ptr<const SkuAssetData_SO> assets) {
    // Registers the SKU item layouts as well, so a caller need not do that separately. `assets` is
    // moved from and must not be used below.
    SkuItemLayouts::Register(loader, std::move(assets));
    Add<GenericSKUGridItem>(loader, "GenericSKUGridItem", [](GenericSKUGridItem& item, const Members& m) {
        m.Reference("item", item._genericUISkuItem);
        m.Reference("vMark", item.v_mark);
        m.Reference("tail", item._tail);
        m.Reference("startEffect", item._startEffect);
        m.Reference("resetEffect", item.resetEffect);
        m.Reference("customEffect", item._customEffect);
        m.Reference("onCollectEffect", item.onCollectEffect);
        m.Reference("animationScript", item.animationScript);
        m.Reference("simpleOrInfinity", item._simpleOrInfinity);
        m.Reference("skuTimer", item._skuTimer);
        // Switches the item from reward figures to balance figures, with the cap of 99 for
        // countable SKUs.
        m.Flag("bottom", item._bottom);
    });
    Add<BoosterItemTimer>(loader, "BoosterItemTimer", [](BoosterItemTimer& timer, const Members& m) {
        m.Reference("text", timer._text);
        m.Reference("frame", timer._frame);
    });
    Add<TargetItemGridController>(loader, "TargetItemGridController",
                                  [](TargetItemGridController& grid, const Members& m) {
                                      m.Reference("itemPrefab", grid._itemPrefab);
                                      m.Reference("line1Grid", grid._line1Grid);
                                      m.Reference("line2Grid", grid._line2Grid);
                                      m.Reference("cellGrid", grid._cellGrid);
                                  });
    Add<CustomGrid>(loader, "CustomGrid", [](CustomGrid& grid, const Members& m) {
        // Order matters in both lists: cells fill in list order, and row r is taken to hold cells
        // 3r to 3r + 2, so row 1 goes with cells 3, 4 and 5.
        m.References("horizontalGroups", grid._horizontalGroups);
        m.References("cells", grid._cells);
    });
    Add<GiftFriendItem>(loader, "GiftFriendItem", [](GiftFriendItem& row, const Members& m) {
        m.Reference("collectButton", row._collectButton);
        m.Reference("iconImage", row._iconImage);
        m.Reference("rewardText", row._rewardText);
        // The layout name and the field name are spelled differently.
        m.Reference("descriptionText", row._descritionText);
        m.Reference("itemCoinEffect", row._itemCoinEffect);
        m.References("itemCoinsSetupList", row._itemCoinsSetupList);
        m.Reference("space", row._space);
        m.Reference("first", row._first);
        m.Reference("second", row._second);
        m.Reference("chest", row._chest);
        m.Reference("onCompleteEffect", row.onCompleteEffect);
    });
}

} // namespace Corvella::Tillora
