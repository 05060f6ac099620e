/*
 * Flattens a bundle into alternating ids and amounts, and rebuilds one by passing each pair
 * through AddCore.
 */
#include "player/skus/SkuBundleExtensions.h"

#include <limits>

namespace Corvella::Tillora {

SkuBundleDto SkuBundleExtensions::ToDto(const SkuBundle& skuBundle) {
    SkuBundleDto dto;
    if (skuBundle.IsEmpty()) {
        return dto;
    }
    std::vector<std::int64_t> values;
    values.reserve(static_cast<std::size_t>(skuBundle.Count()) * 2);
    for (const SkuItem item : skuBundle) {
        values.push_back(static_cast<std::int64_t>(item.Sku));
        values.push_back(item.Amount);
    }
    dto.skus = std::move(values);
    return dto;
}

std::shared_ptr<SkuBundle> SkuBundleExtensions::ToBundle(const SkuBundleDto& dto, bool readOnly) {
    if (!dto.skus || dto.skus->empty()) {
        return readOnly ? SkuBundle::Empty() : std::make_shared<SkuBundle>(false);
    }
    const std::vector<std::int64_t>& values = *dto.skus;
    auto bundle = std::shared_ptr<SkuBundle>(new SkuBundle(SkuCatalog::Default()));
    // Counts pairs before any are skipped or merged: 34 values ask for 17 places and so choose
    // overflow storage, even if fewer entries result.
    bundle->data_.EnsureCapacity(static_cast<std::int32_t>(values.size() / 2));
    // Testing i + 1 keeps values[i + 1] in range; of 5 values, only the pairs at 0 and 2 are read.
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        const std::int64_t id = values[i];
        // The range is checked on the 64-bit value, because narrowing first would turn 65537 into
        // id 1.
        if (id < 1 || id > std::numeric_limits<std::uint16_t>::max()) {
            continue;
        }
        bundle->AddCore(SkuItem(static_cast<std::uint16_t>(id), values[i + 1]));
    }
    bundle->readOnly_ = readOnly;
    return bundle;
}

} // namespace Corvella::Tillora
