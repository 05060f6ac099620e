// The SKU records of saved states, remote configuration and messages: a bundle's transfer form {"skus": [id,
// amount, ...]} in both JSON flavours, made into a bundle by the add rule (whose transfer form is then stable:
// made into a bundle again, it gives itself back but for the SKUs a merge summed to 0 or, for a SKU that is not
// unique, below -2, which the bundle keeps and a read drops), and the "costs" data set built into the cost table and
// asked for prices at every tier.

#include "FuzzSupport.h"

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuBundleDto.h"
#include "player/skus/SkuBundleExtensions.h"
#include "player/skus/SkuCostConfig.h"
#include "player/skus/SkuCostProvider.h"
#include "player/skus/SkusExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/json/Json.h"

#include <limits>
#include <optional>
#include <vector>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

// The transfer form without the entries a read drops: a merge adds the undefined amount -2 like any other
// number, so it may store 0 (2 and then -2) or, for a SKU that is not unique, go below -2 (-2 and -2), and
// making a bundle from a form drops both as the add rule drops every such amount it is given.
SkuBundleDto WithoutDroppedAmounts(const SkuBundleDto& dto) {
    if (!dto.skus) {
        return dto;
    }
    std::vector<std::int64_t> values;
    for (std::size_t i = 0; i + 1 < dto.skus->size(); i += 2) {
        const std::int64_t amount = (*dto.skus)[i + 1];
        const bool belowMin = amount < SkuItem::MinAmount &&
                              !SkusExtensions::IsUnique(static_cast<SkuId>(static_cast<std::uint16_t>((*dto.skus)[i])));
        if (amount != 0 && !belowMin) {
            values.push_back((*dto.skus)[i]);
            values.push_back((*dto.skus)[i + 1]);
        }
    }
    SkuBundleDto kept;
    if (!values.empty()) {
        kept.skus = std::move(values);
    }
    return kept;
}

void CheckBundle(const SkuBundleDto& dto) {
    for (const bool readOnly : {false, true}) {
        const auto bundle = SkuBundleExtensions::ToBundle(dto, readOnly);
        Fuzz::Check(bundle != nullptr, "a bundle record made no bundle");
        const SkuBundleDto normal = SkuBundleExtensions::ToDto(*bundle);
        const auto again = SkuBundleExtensions::ToBundle(normal, readOnly);
        Fuzz::Check(SkuBundleExtensions::ToDto(*again) == WithoutDroppedAmounts(normal),
                    "a bundle's transfer form is not stable");
        const SkuBundleDto read = Json::FieldBased::FromJson<SkuBundleDto>(Json::FieldBased::ToJson(normal));
        Fuzz::Check(read == normal, "a bundle's transfer form does not read back");
    }
}

void CheckCosts(const SkuCostConfig& config) {
    SkuCostProvider provider(
        [](CancellationToken) { return Task<std::shared_ptr<SkuCostConfig>>::FromResult(nullptr); });
    provider.Reset(&config);
    if (!config.costsArray) {
        return;
    }
    for (const auto& row : *config.costsArray) {
        if (!row) {
            continue;
        }
        for (const std::int32_t amount :
             {1, 0, -1, 7, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
            for (const std::int32_t tier : {-1, 0, 1, 2, 3}) {
                static_cast<void>(provider.GetCost(row->skuId, amount, tier));
            }
        }
        SkuCostInfo info;
        static_cast<void>(provider.TryGetCostInfo(row->skuId, info));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    try {
        CheckBundle(Json::FieldBased::FromJson<SkuBundleDto>(text));
    } catch (const FormatException&) {
    }
    try {
        CheckBundle(Json::DefaultSettings::FromJson<SkuBundleDto>(text));
    } catch (const FormatException&) {
    }
    try {
        CheckCosts(Json::FieldBased::FromJson<SkuCostConfig>(text));
    } catch (const FormatException&) {
    }
    return 0;
}
