#pragma once

// Tells every SKU counter of the SKU to count by the added amount (sent by the counter that released a
// deferred amount).

#include "player/skus/SkuId.h"

#include <cstdint>

namespace Corvella::Tillora {

class UpdateSkuCounterMessage {
public:
    UpdateSkuCounterMessage(SkuId sku, std::int64_t addedValue) : sku_(sku), addedValue_(addedValue) {}
    SkuId SkuType() const noexcept { return sku_; }
    std::int64_t AddedValue() const noexcept { return addedValue_; }

private:
    SkuId sku_;
    std::int64_t addedValue_;
};

} // namespace Corvella::Tillora
