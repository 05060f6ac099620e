#pragma once

// Conversions between Unix timestamps and UTC dates. None of them throws: out-of-range input gives no
// value (or the given default), and dates at or before the Unix epoch give 0.

#include "framework/core/Clock.h"

#include <cstdint>
#include <optional>

namespace Corvella {

struct DateTimeUtility {
    // The date `ts` seconds after 1970-01-01T00:00:00Z; none when `ts` <= 0 or the date is not representable.
    static std::optional<UtcTime> FromUnixTimestamp(std::int64_t ts);
    static UtcTime FromUnixTimestamp(std::int64_t ts, UtcTime defaultValue);
    // The same for milliseconds.
    static std::optional<UtcTime> FromUnixTimestampMs(std::int64_t ts);
    static UtcTime FromUnixTimestampMs(std::int64_t ts, UtcTime defaultValue);

    // Whole seconds since the epoch, truncated toward zero; 0 for dates at or before the epoch.
    static std::int64_t ToUnixTimestamp(UtcTime ts);
    // The same in milliseconds.
    static std::int64_t ToUnixTimestampMs(UtcTime ts);
};

} // namespace Corvella
