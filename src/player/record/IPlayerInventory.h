#pragma once

// The player's SKU balances as the framework and the features see them: awards, consumption and trades with
// their transaction context, and the held amounts. Every change raises Changed.

#include "player/record/SkuTransactionContext.h"

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"

#include "framework/core/Event.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace Corvella::Tillora {

class IPlayerInventory {
public:
    virtual ~IPlayerInventory() = default;

    // Each answers whether the change happened.
    virtual bool Add(const SkuBundle& bundle, const SkuTransactionContext& context) = 0;
    virtual bool Add(SkuItem item, const SkuTransactionContext& context) = 0;
    virtual bool Consume(SkuItem item, const SkuTransactionContext& context) = 0;
    virtual bool Trade(SkuItem itemToConsume, const SkuBundle& bundleToAward, const SkuTransactionContext& context) = 0;

    // At least one held and, for a timer SKU, its end still ahead (an infinite balance counts as held).
    virtual bool Contains(SkuId sku) const = 0;
    // The held amount of a countable SKU (-1 for infinite); 0 for every other kind and when none is held.
    virtual std::int64_t GetAmount(SkuId sku) const = 0;
    // The remaining time of a timer SKU: the largest duration for an infinite amount, zero when it has run out
    // or is not held.
    virtual SkuDuration GetTimer(SkuId sku) const = 0;

    // The number of held SKUs, and the held items in ascending SKU id with their stored amounts.
    virtual std::int32_t Count() const = 0;
    virtual std::vector<SkuItem> SkuItems() const = 0;
    // The same items into `items` (emptied first), whose storage an implementation reuses: the event log copies
    // the inventory into every record without allocating once its buffer has grown.
    virtual void CopySkuItemsTo(std::vector<SkuItem>& items) const { items = SkuItems(); }

    virtual Event<>& Changed() = 0;
};

} // namespace Corvella::Tillora
