#pragma once

// The layout components of the bundle and store cards, for resources/layouts, with the SKU item views'
// (SkuItemLayouts): each reads its settings and scene references (paths relative to its object) the way the
// game's layout loader reads every component; a member of the wrong kind or a path that names nothing fails
// the layout. Every card reads
//   {isAdsType, icon, iconLoader, setNativeSize, amount, name, counterWithComa, buyButton, price, wasGroup, wasPrice,
//    showEffect, hideEffect}
// and its own:
//   StoreBundleItem {badge, badgeText}
//   UIAdsBundleItem {}
//   UIBigBundleItem {bundle (its personal-offer part), heightWithWasPrice, heightWithoutWasPrice}
//   UIPassBundleItem {passItem, itemsGrid, name, saleBadge, saleBadgeText, bestValueBadge, bestValueBadgeText,
//                     mostPopularBadge, mostPopularBadgeText}
//   UIPersonalOfferBundle {name, unlimitedTimeText, coins, baseBoostersGrid, timeBoostersGrid, stampCardIcon,
//                          baseBoostersRoot, timeBoostersRoot, canvasUpdate}
//   UISpecialBundleItem {badge, badgeText, name, skuItems: [paths]}
// and the personal offer's rows:
//   UIPersonalOfferBundleGrid {itemTemplate, layout, line1, line2}
//   UIDynamicBundleDefaultLayout {slotGroups: [paths, one group per item count], content}

#include "platform/ui/UILayoutLoader.h"

#include "ui/items/SkuAssetData_SO.h"

#include <memory>

namespace Corvella::Tillora {

struct ItemLayouts {
    // `assets` become the views' SKU pictures.
    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<const SkuAssetData_SO> assets);
};

} // namespace Corvella::Tillora
