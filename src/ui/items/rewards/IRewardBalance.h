#pragma once

// The player's balances as the reward overlay follows them: the held amount of a SKU and the notice of every
// SKU award that reaches the inventory (SKU, amount; -1 for infinite). The application implements it over
// the player's inventory.

#include "framework/core/Event.h"
#include "player/skus/SkuId.h"

#include <cstdint>

namespace Corvella::Tillora {

class IRewardBalance {
public:
    virtual ~IRewardBalance() = default;
    virtual std::int64_t Balance(SkuId sku) const = 0;
    virtual Event<SkuId, std::int64_t>& ItemAwarded() = 0;
};

} // namespace Corvella::Tillora
