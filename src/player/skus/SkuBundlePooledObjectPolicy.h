#pragma once

// Lets an object pool reuse bundles of one catalog: new bundles are empty and writable; a returned bundle is
// emptied (overflow storage dropped), unless it is read-only or of another catalog, which the pool drops.

#include "player/skus/SkuBundle.h"

#include "framework/core/ObjectPool.h"

#include <memory>

namespace Corvella::Tillora {

class SkuBundlePooledObjectPolicy final : public IPooledObjectPolicy<SkuBundle> {
public:
    explicit SkuBundlePooledObjectPolicy(std::shared_ptr<SkuCatalog> catalog) : catalog_(std::move(catalog)) {}

    std::unique_ptr<SkuBundle> Create() override { return std::unique_ptr<SkuBundle>(new SkuBundle(catalog_)); }
    bool Return(SkuBundle& bundle) override {
        if (bundle.IsReadOnly() || bundle.Catalog() != catalog_) {
            return false;
        }
        bundle.Reset();
        return true;
    }

private:
    std::shared_ptr<SkuCatalog> catalog_;
};

} // namespace Corvella::Tillora
