#pragma once

// How the adventure's campaign records read their dates and bundles, shared by the adventure and its collection.

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuBundleExtensions.h"

#include "framework/common/DateTimeUtility.h"
#include "framework/common/TimeProvider.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Corvella::Tillora::PuzzleAdventureRecords {

// Unix seconds as a date; `missing` without one or for seconds no date holds.
inline UtcTime DateOr(std::optional<std::int64_t> seconds, UtcTime missing) {
    if (!seconds) {
        return missing;
    }
    return DateTimeUtility::FromUnixTimestamp(*seconds).value_or(missing);
}

// The record's bundle, read-only; an empty bundle for a record that gives none.
inline std::shared_ptr<const SkuBundle> ReadOnlyBundle(const SkuBundleDto& record) {
    std::shared_ptr<const SkuBundle> bundle = SkuBundleExtensions::ToBundle(record, true);
    return bundle ? bundle : std::make_shared<const SkuBundle>();
}

} // namespace Corvella::Tillora::PuzzleAdventureRecords
