#pragma once

// One item of a season-pass card: the pass feature's item view implements it, and the pass card creates one
// per SKU of its option from a template that carries it. Main thread only.

#include "player/skus/SkuId.h"

#include <cstdint>

namespace Corvella::Tillora {

class IPassItem {
public:
    virtual ~IPassItem() = default;
    // Draws the SKU and amount.
    virtual void Setup(SkuId sku, std::int32_t amount) = 0;
};

} // namespace Corvella::Tillora
