/*
 * Prices an amount of one SKU from the 32-bit values of its configuration row, computing in 64
 * bits and reporting overflow as an exception.
 */
#include "player/skus/SkuCostInfo.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

namespace {

std::int64_t CheckedMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    // The builtin returns true when the product does not fit; product then holds a wrapped value,
    // which must not be returned.
    if (__builtin_mul_overflow(a, b, &product)) {
        throw OverflowException();
    }
    return product;
}

} // namespace

SkuCostInfo::SkuCostInfo(const SkuCost& cost)
    : skuId_(cost.skuId), coinCost_(cost.coinCost), bundleAmount_(cost.bundleAmount),
      bundleCoinCost_(cost.bundleCoinCost), bundleAmount2_(cost.bundleAmount2), bundleCoinCost2_(cost.bundleCoinCost2),
      bundleAmount3_(cost.bundleAmount3), bundleCoinCost3_(cost.bundleCoinCost3) {}

std::int64_t SkuCostInfo::GetCost(std::int64_t amount, std::int32_t bundleIndex) const {
    if (amount < 1) {
        return 0;
    }
    switch (bundleIndex) {
    case 0:
        return CalcCostInternal(amount, bundleAmount_, bundleCoinCost_);
    case 1:
        return CalcCostInternal(amount, bundleAmount2_, bundleCoinCost2_);
    case 2:
        return CalcCostInternal(amount, bundleAmount3_, bundleCoinCost3_);
    default:
        return CheckedMultiply(amount, coinCost_);
    }
}

// With a tier of 10 units for 80 coins and a unit price of 10, 20 units cost 2 x 80 = 160, but 25
// units cost 25 x 10 = 250. The zero test comes first because a remainder by 0 is undefined.
std::int64_t SkuCostInfo::CalcCostInternal(std::int64_t amount, std::int32_t bundleAmount,
                                           std::int32_t bundleCoinCost) const {
    const std::int64_t cost = bundleAmount != 0 && amount % bundleAmount == 0
                                  ? CheckedMultiply(amount / bundleAmount, bundleCoinCost)
                                  : CheckedMultiply(amount, coinCost_);
    // Only tier prices are clamped: at a unit price of -5, 3 units give 0 here but -15 through the
    // default case of GetCost.
    return cost < 0 ? 0 : cost;
}

} // namespace Corvella::Tillora
