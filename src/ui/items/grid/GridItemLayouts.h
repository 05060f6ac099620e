#pragma once

// The grid items of this folder that layouts place by class name (paths relative to the component's object;
// every member optional; a member of the wrong kind or a path that names nothing fails the layout):
//   GenericSKUGridItem {item (its GenericUISkuItem), vMark, tail, startEffect, resetEffect, customEffect,
//                       onCollectEffect, animationScript, simpleOrInfinity, skuTimer, bottom}
//   BoosterItemTimer {text, frame}
//   TargetItemGridController {itemPrefab, line1Grid, line2Grid, cellGrid}
//   CustomGrid {horizontalGroups: [paths], cells: [paths]}
//   GiftFriendItem {collectButton, iconImage, rewardText, descriptionText, itemCoinEffect,
//                   itemCoinsSetupList: [paths], space, first, second, chest, onCompleteEffect}
// The SKU item views they hold are registered with them (SkuItemLayouts).

#include "platform/ui/UILayoutLoader.h"
#include "ui/items/SkuAssetData_SO.h"

#include <memory>

namespace Corvella::Tillora {

struct GridItemLayouts {
    // `assets` become the item views' SKU pictures.
    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<const SkuAssetData_SO> assets = nullptr);
};

} // namespace Corvella::Tillora
