#pragma once

// The "costs" data set of the remote configuration: one row per SKU that can be bought with coins, a price
// per unit and three pack tiers. Members missing from a row read as 0 (or none); members of the data set's
// common header are not read.

#include "player/skus/SkuId.h"

#include "backend/data/StructuredData.h"
#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

struct SkuCost {
    // The SKU's name; kept with the row, lookups go by skuId.
    std::optional<std::string> skuStr;
    SkuId skuId = SkuId::None;
    std::int32_t coinCost = 0;
    std::int32_t bundleAmount = 0;
    std::int32_t bundleCoinCost = 0;
    std::int32_t bundleAmount2 = 0;
    std::int32_t bundleCoinCost2 = 0;
    std::int32_t bundleAmount3 = 0;
    std::int32_t bundleCoinCost3 = 0;
};
CORVELLA_JSON_FIELDS(SkuCost, skuStr, skuId, coinCost, bundleAmount, bundleCoinCost, bundleAmount2, bundleCoinCost2,
                     bundleAmount3, bundleCoinCost3)

struct SkuCostConfig {
    // The data set's tag in the configuration archive.
    static constexpr Data::StructuredDataAttribute DataAttribute{"costs"};

    // A null row is skipped when the table is built.
    std::optional<std::vector<std::optional<SkuCost>>> costsArray;
};
CORVELLA_JSON_FIELDS(SkuCostConfig, costsArray)

} // namespace Corvella::Tillora
