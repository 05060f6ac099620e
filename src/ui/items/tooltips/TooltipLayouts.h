#pragma once

// The tooltips of this folder that layouts place by class name (paths relative to the component's object;
// every member optional):
//   TooltipGridView, SeasonalItemTooltipGridView {uISkuItems: [paths], pluses: [paths], itemsGrid, plusGrid}
//   TooltipView, SeasonalItemTooltipView {tooltipShowBool, gridView}
//   GenericPrizeTooltip {tolltipTransitions, rewardText, iconImage, globalCloseButton, skuGridController,
//                        itemGridLayoutController, oneItemGO, gridRebuild, tileImage, trailController,
//                        controlGlobalCloseButton}
// Also registers the reward pieces (RewardItemLayouts) and the SKU item views of the slots (SkuItemLayouts).

#include "platform/ui/UILayoutLoader.h"
#include "ui/items/SkuAssetData_SO.h"

#include <memory>

namespace Corvella::Tillora {

struct TooltipLayouts {
    // `assets` become the item views' and the prize tooltip's SKU pictures.
    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<const SkuAssetData_SO> assets = nullptr);
};

} // namespace Corvella::Tillora
