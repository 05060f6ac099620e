#pragma once

// The coin value of a SKU item, for code that only needs prices (the inventory's trade reports).

#include "player/skus/SkuItem.h"

#include <cstdint>

namespace Corvella::Tillora {

class ISkuCostProvider {
public:
    virtual ~ISkuCostProvider() = default;
    // The coins of the item's amount at the unit price; true when that is above 0.
    virtual bool TryGetCost(SkuItem skuItem, std::int64_t& coinCost) const = 0;
};

} // namespace Corvella::Tillora
