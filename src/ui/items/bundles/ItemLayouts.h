#pragma once

// The layout components of the SKU item views and the store cards, for resources/layouts: each reads its
// settings and scene references (paths relative to its object) the way the game's layout loader reads every
// component; a member of the wrong kind or a path that names nothing fails the layout.
//
//   UISkuItem {icon, counter, itemGroup, tileGroup, tileController, tileDecoration, unlimited, trail, ribbon,
//              multiplier, boxes, counterWithComa, compactMinutes, unlimitedWithoutCounter}
//   GenericUISkuItem {icon, counter, infinity, multiplier, imageLoader, tile, letterDecoration, plus, picture,
//              group, overrideGroup, overrideText, prefix, counterWithComa, specificText, counterPosition
//              ("bottom" ... "top_left")}
//   BundleBoxes {root, label}
//   StoreBundleItem {amount, buyButton, price, wasGroup, wasPrice, badge, badgeText}

#include "platform/ui/UILayoutLoader.h"

#include "ui/items/SkuAssetData_SO.h"

#include <memory>

namespace Corvella::Tillora {

struct ItemLayouts {
    // `assets` become the views' SKU pictures.
    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<const SkuAssetData_SO> assets);
};

} // namespace Corvella::Tillora
