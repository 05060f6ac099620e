#pragma once

// The pictures of SKU items: a SkuAsset names the picture (a key of the asset catalogue) and the description
// of one SKU; the data asset SkuAssetData_SO lists them, and reward and offer views take their SKU pictures
// from GetAsset. Main thread only.

#include "player/skus/SkuId.h"

#include "framework/logging/ILogger.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct SkuAsset {
    SkuId sku = SkuId::None;
    // Catalogue key of the picture.
    std::string sprite;
    std::string description;
};

class SkuAssetData_SO {
public:
    SkuAssetData_SO() = default;
    SkuAssetData_SO(std::vector<SkuAsset> assets, std::shared_ptr<Logging::ILogger> logger)
        : skuAssets(std::move(assets)), logger_(std::move(logger)) {}

    // The first entry of the SKU; none (with the error "SkuAssetData_SO.GetAsset: Asset doesn't exist: [name]")
    // when the list has none.
    const SkuAsset* GetAsset(SkuId sku) const;

    std::vector<SkuAsset> skuAssets;

private:
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace Corvella::Tillora
