#pragma once

// The tooltips of this folder that layouts place by class name (paths relative to the component's object;
// every member optional):
//   TooltipGridView, SeasonalItemTooltipGridView {uISkuItems: [paths], pluses: [paths], itemsGrid, plusGrid}
//   TooltipView, SeasonalItemTooltipView {tooltipShowBool, gridView}
//   GenericPrizeTooltip {tolltipTransitions, rewardText, iconImage, globalCloseButton, skuGridController,
//                        itemGridLayoutController, oneItemGO, gridRebuild, tileImage, trailController,
//                        controlGlobalCloseButton}
// Also registers the reward pieces (RewardItemLayouts).

#include "platform/ui/UILayoutLoader.h"

namespace Corvella::Tillora {

struct TooltipLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader);
};

} // namespace Corvella::Tillora
