#pragma once

// The reward pieces of this folder that layouts place by class name (paths are relative to the component's
// object; every member is optional):
//   DynamicGridLayout {smallLayout, mediumLayoutLineOne, mediumLayoutLineTwo, bigLayoutLineOne,
//                      bigLayoutLineTwo, bigLayoutLineThree, bigLayoutLineFour}
//   FakeBalanceOverride {coinsBalanceEffect, shovelsBalanceEffect, onShowEffect, onHideEffect}
//   DiviceScreenDetector {}
//   ItemGridController {itemPrefab, line1Grid, line2Grid, grids: [paths], maxCountGrid1}
//   ItemGridLayoutController {currentFlow: "OldBased" | "Generic", itemPrefab, itemGenericPrefab, grid,
//                             grids: [paths], maxCountGrid}
//   RewardSkuItem {staticItem, rewardItem (GenericUISkuItem), awardEffect}
//   RewardChestGrid {awardingEffect, cells: [paths of GenericUISkuItem]}
// (A member of the wrong kind, or a path that names nothing of the kind wanted, fails the layout.)

#include "platform/ui/UILayoutLoader.h"

namespace Corvella::Tillora {

struct RewardItemLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader);
};

} // namespace Corvella::Tillora
