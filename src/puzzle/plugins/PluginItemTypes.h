#pragma once

// The items that plugins put on board cells belong to their features: SKU items and bundles to the player's
// inventory, reward items, the bubble gift and the seasonal-quest collectables to the in-level events. The
// cell components only carry them, so they are named here and never looked into.

namespace Corvella::Tillora {

class SkuItem;
class SkuBundle;
class InGameRewardItem;
class BubbleGiftItem;
class CollectableItem;

} // namespace Corvella::Tillora
