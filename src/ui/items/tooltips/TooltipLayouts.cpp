/*
 * Teaches the layout loader to build the tooltip components by name and to fill their members from
 * layout data. Register first adds the reward and SKU item layouts, then the grids, the views that
 * refer to them and the prize tooltip, each with a reader that binds member names to fields.
 */
#include "ui/items/tooltips/TooltipLayouts.h"

#include "ui/effects/EffectLayoutMembers.h"
#include "ui/items/rewards/RewardItemLayouts.h"
#include "ui/items/sku/SkuItemLayouts.h"
#include "ui/items/tooltips/GenericPrizeTooltip.h"
#include "ui/items/tooltips/TooltipView.h"

namespace Corvella::Tillora {

using namespace Effects::LayoutMembers;

namespace {

// Takes the base class, where these members live, so one reader serves both grids.
void ReadGrid(TooltipGridBase& grid, const Members& m) {
    m.References("uISkuItems", grid.uISkuItems);
    m.References("pluses", grid.pluses);
    m.Reference("itemsGrid", grid.itemsGrid);
    m.Reference("plusGrid", grid.plusGrid);
}

// A template, unlike ReadGrid, because the two views derive from different TooltipViewBase
// instantiations and share no base that holds these fields.
template <typename TView> void ReadView(TView& view, const Members& m) {
    m.Reference("tooltipShowBool", view.tooltipShowBool);
    m.Reference("gridView", view.gridView);
}

} // namespace

void TooltipLayouts::Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<const SkuAssetData_SO> assets) {
    RewardItemLayouts::Register(loader);
    SkuItemLayouts::Register(loader, assets);
    Add<TooltipGridView>(loader, "TooltipGridView", ReadGrid);
    Add<SeasonalItemTooltipGridView>(loader, "SeasonalItemTooltipGridView", ReadGrid);
    Add<TooltipView>(loader, "TooltipView", ReadView<TooltipView>);
    Add<SeasonalItemTooltipView>(loader, "SeasonalItemTooltipView", ReadView<SeasonalItemTooltipView>);
    // The lambda keeps its own copy of the shared_ptr, so the pictures live as long as the
    // registered reader. When it is null, SetSku leaves the icon's sprite unchanged.
    Add<GenericPrizeTooltip>(loader, "GenericPrizeTooltip", [assets](GenericPrizeTooltip& tooltip, const Members& m) {
        tooltip.skudata = assets;
        m.Reference("tolltipTransitions", tooltip.tolltipTransitions);
        m.Reference("rewardText", tooltip.rewardText);
        m.Reference("iconImage", tooltip.iconImage);
        // Goes through the setter because the button field is private.
        Ref<Engine::UI::Button>(m.go, m.c, "globalCloseButton", m.what, m.later,
                                [&tooltip](Engine::UI::Button* button) { tooltip.SetGlobalCloseButton(button); });
        m.Reference("skuGridController", tooltip.skuGridController);
        m.Reference("itemGridLayoutController", tooltip.itemGridLayoutController);
        m.Reference("oneItemGO", tooltip.oneItemGO);
        m.Reference("gridRebuild", tooltip.gridRebuild);
        m.Reference("tileImage", tooltip.tileImage);
        m.Reference("trailController", tooltip.trailController);
        m.Flag("controlGlobalCloseButton", tooltip.controlGlobalCloseButton);
    });
}

} // namespace Corvella::Tillora
