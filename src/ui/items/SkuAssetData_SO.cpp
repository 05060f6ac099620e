/*
 * Finds a SKU's entry by a linear scan.
 */
#include "ui/items/SkuAssetData_SO.h"

#include "framework/logging/LoggerExtensions.h"

namespace Corvella::Tillora {

const SkuAsset* SkuAssetData_SO::GetAsset(SkuId sku) const {
    for (const SkuAsset& asset : skuAssets) {
        if (asset.sku == sku) {
            // Points into skuAssets, so changing that list can leave the pointer dangling.
            return &asset;
        }
    }
    if (logger_) {
        logger_->LogError("SkuAssetData_SO.GetAsset: Asset doesn't exist: [{0}]", std::string(GetName(sku)));
    }
    return nullptr;
}

} // namespace Corvella::Tillora
