#pragma once

// The layout components of the redesigned store's cards, for resources/layouts (paths relative to the
// component's object; every member optional; a member of the wrong kind or a path that names nothing fails the
// layout), with the SKU item views' (SkuItemLayouts):
//   StoreDataContainer {bundleIcons: [sprites by StoreBundleType], defaultOneSkuBG, defaultNoAdsBG, defaultPiggyBG}
//   StoreBundleSkuSlotView {sku, iconHolder, itemHolder, regularText, exclusiveItemPosition, adsItemPosition,
//                           tilePosition}
//   every card: {dataContainer, title, buyButton, dynamicBackground, dynamicIcon, dynamicBundleSize,
//                dynamicBundleName, background (an image, loaded remotely), mainIcon (an image, loaded remotely),
//                sparkFX, soloSlot, price, strikethroughPrice, salePrice, badge, badgeText, timer, timerText,
//                expressPayRoot, expressPayButton, expressPayPrice, expressPayOldPrice}
//   NewStoreCompositeBundleView {grid, root, iconHolder, coinsSlot, coinsSlotText, soloSecondSlot, layout,
//                                slots: [paths], smallSize, mediumSize, bigSize, gap}
//   NewStoreSimpleBundleView {offerText}
//   NewStoreVideoRewardBundleView {buyButton, coinsValue}
//   StoreRollingItemsContainer {prefab (a StoreRollingPlacement), placementParent, background (an image, loaded
//                               remotely), timerRoot, timerText}
//   StoreRollingPlacement {currentItem, newItem (StoreRollingItem), animator (AnimatorComponent)}
//   StoreRollingItem {background (an image, loaded remotely), badgeRoot, badgeText, buyButton, reward
//                     (RewardSkuItem), hardFreeText, videoText, coinText, coinIcon, videoIcon, normalButtonSprite,
//                     videoButtonSprite (sprite names), outOfCoinsMessage (AnimatorComponent), expressPayRoot,
//                     expressPayButton, expressPayPrice}
// with the reward widgets' (RewardItemLayouts) and the effects' (EffectLayouts: the animators).
// The shipped cards: resources/layouts/new_store_composite_bundle.json, new_store_simple_bundle.json,
// new_store_video_reward_bundle.json; the rolling strip: store_rolling_items.json.

#include "platform/ui/UILayoutLoader.h"

#include "ui/items/SkuAssetData_SO.h"

#include <memory>

namespace Corvella::Tillora {

struct StoreBundleLayouts {
    // `assets` become the slots' SKU pictures.
    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<const SkuAssetData_SO> assets);
};

} // namespace Corvella::Tillora
