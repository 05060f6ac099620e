#pragma once

// The layout components of the SKU item views (paths relative to the component's object; every member
// optional), for the cards, tooltips, reward grids and gift rows that place them:
//
//   UISkuItem {icon, counter, itemGroup, tileGroup, tileController, tileDecoration, unlimited, trail, ribbon,
//              multiplier, boxes, counterWithComa, compactMinutes, unlimitedWithoutCounter}
//   GenericUISkuItem {icon, counter, infinity, multiplier, imageLoader, tile, letterDecoration, plus, picture,
//              group, overrideGroup, overrideText, prefix, counterWithComa, specificText, counterPosition
//              ("bottom" ... "top_left"), weeklyLetter (an object with a component taking the SKU amount)}
//   BundleBoxes {root, label, boxes: [paths of AnimatedBox, by rarity]}
//   AnimatedBox {openIdle, closeIdle, openAnimate (effects)}
//
// A member of the wrong kind or a path that names nothing fails the layout.

#include "platform/ui/UILayoutLoader.h"

#include "ui/items/SkuAssetData_SO.h"

#include <memory>

namespace Corvella::Tillora {

struct SkuItemLayouts {
    // `assets` become the views' SKU pictures (none: the views draw no picture).
    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<const SkuAssetData_SO> assets);
};

} // namespace Corvella::Tillora
