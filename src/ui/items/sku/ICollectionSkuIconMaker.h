#pragma once

// How a generic SKU item gets the collection event's icon controller for the event item SKU
// (CollectionMilestoneItem): the collections offer a maker with the application root's services, or an owner
// hands one to the item. With no maker, or when the maker makes nothing, the item draws the SKU's own picture.
// Main thread only.

#include "platform/engine/Behaviour.h"
#include "player/skus/SkuId.h"

namespace Corvella::Tillora {

class GenericUISkuItem;

class ICollectionSkuIconMaker {
public:
    virtual ~ICollectionSkuIconMaker() = default;
    // Makes, on an object of its own below the item's object, the controller that draws `sku` into `item` as the
    // running collection event's item, and returns it; null when there is nothing to draw.
    virtual Engine::Behaviour* MakeSkuIconController(GenericUISkuItem& item, SkuId sku) = 0;
};

} // namespace Corvella::Tillora
