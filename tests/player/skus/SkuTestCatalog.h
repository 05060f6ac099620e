#pragma once

// The application's catalog as the shared default, built on first use. Tests that need the shared catalog
// call this before they make a bundle (bundles bind to the shared catalog when they are made).

#include "player/skus/SkusExtensions.h"

#include <memory>

namespace Corvella::Tillora::Testing {

inline const std::shared_ptr<SkuCatalog>& AppCatalog() {
    static const std::shared_ptr<SkuCatalog> catalog = [] {
        auto existing = SkuCatalog::Default();
        return existing ? existing : SkusExtensions::CreateCatalog();
    }();
    return catalog;
}

inline SkuItem Item(SkuId sku, std::int64_t amount) {
    return SkusExtensions::WithAmount(sku, amount);
}

} // namespace Corvella::Tillora::Testing
