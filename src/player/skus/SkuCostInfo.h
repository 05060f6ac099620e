#pragma once

// The coin price of one SKU: a price per unit and three pack tiers (units in the pack, coins for the pack).
//
// Price of an amount (GetCost): below 1 unit, 0. With a tier index 0, 1 or 2, an amount that is an exact
// multiple of the tier's units costs (amount / units) x the tier's coins, any other amount amount x the unit
// price, and a negative result becomes 0. Without a tier (any other index, -1 by default) the price is
// amount x the unit price, as it is. Prices never mix packs and single units. A price beyond the signed
// 64-bit range fails with OverflowException.

#include "player/skus/SkuCostConfig.h"
#include "player/skus/SkuId.h"

#include <cstdint>

namespace Corvella::Tillora {

class SkuCostInfo {
public:
    SkuCostInfo() = default;
    explicit SkuCostInfo(const SkuCost& cost);

    SkuId GetSkuId() const noexcept { return skuId_; }
    std::int32_t CoinCost() const noexcept { return coinCost_; }
    // Tier 1.
    std::int32_t BundleAmount() const noexcept { return bundleAmount_; }
    std::int64_t BundleCoinCost() const noexcept { return bundleCoinCost_; }
    std::int32_t BundleAmount2() const noexcept { return bundleAmount2_; }
    std::int32_t BundleCoinCost2() const noexcept { return bundleCoinCost2_; }
    std::int32_t BundleAmount3() const noexcept { return bundleAmount3_; }
    std::int32_t BundleCoinCost3() const noexcept { return bundleCoinCost3_; }

    std::int64_t GetCost(std::int64_t amount, std::int32_t bundleIndex = -1) const;
    // The tier step of the price rule for the given tier values.
    std::int64_t CalcCostInternal(std::int64_t amount, std::int32_t bundleAmount, std::int32_t bundleCoinCost) const;

private:
    SkuId skuId_ = SkuId::None;
    std::int32_t coinCost_ = 0;
    std::int32_t bundleAmount_ = 0;
    std::int32_t bundleCoinCost_ = 0;
    std::int32_t bundleAmount2_ = 0;
    std::int32_t bundleCoinCost2_ = 0;
    std::int32_t bundleAmount3_ = 0;
    std::int32_t bundleCoinCost3_ = 0;
};

} // namespace Corvella::Tillora
