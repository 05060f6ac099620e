#pragma once

// Tells every SKU counter of the SKU to count by the added amount (sent by the counter that released a
// deferred amount).

#include "player/skus/SkuId.h"

namespace Corvella::Tillora {

class UpdateSkuCounterMessage {
public:
    UpdateSkuCounterMessage(SkuId sku, float addedValue) : sku_(sku), addedValue_(addedValue) {}
    SkuId SkuType() const noexcept { return sku_; }
    float AddedValue() const noexcept { return addedValue_; }

private:
    SkuId sku_;
    float addedValue_;
};

} // namespace Corvella::Tillora
