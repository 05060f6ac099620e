#pragma once

// Conversions between bundles and their transfer form.

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuBundleDto.h"

#include <memory>

namespace Corvella::Tillora {

struct SkuBundleExtensions {
    // No array for an empty bundle; otherwise id, amount for each entry in order.
    static SkuBundleDto ToDto(const SkuBundle& skuBundle);

    // A bundle on the shared catalog made from the pairs through the add rule (zero amounts dropped, repeated
    // ids merged, amounts below -2 of non-unique SKUs dropped, entries sorted). Pairs whose id lies outside 1
    // to 65535 are skipped; an odd last value is ignored. No array or an empty one gives the shared Empty
    // bundle with readOnly, otherwise a new empty bundle.
    static std::shared_ptr<SkuBundle> ToBundle(const SkuBundleDto& dto, bool readOnly = false);
};

} // namespace Corvella::Tillora
