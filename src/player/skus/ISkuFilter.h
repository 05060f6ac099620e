#pragma once

// A transformation that rewrites a bundle in place when a bundle holding a given SKU is filtered (for
// example, a feature that turns one SKU into another while it runs). Attached to a SKU with
// SkuCatalog::SetFilter.

namespace Corvella::Tillora {

class SkuBundle;

class ISkuFilter {
public:
    virtual ~ISkuFilter() = default;
    virtual void Apply(SkuBundle& skuBundle) = 0;
};

} // namespace Corvella::Tillora
