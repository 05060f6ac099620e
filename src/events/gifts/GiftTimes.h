#pragma once

// The gifts' saved times: Unix seconds with 0 for "never" (the minimum time), and the spans between them that
// never overflow on "never".

#include "framework/common/DateTimeUtility.h"
#include "framework/common/TimeProvider.h"

#include <chrono>
#include <cstdint>
#include <limits>

namespace Corvella::Tillora::GiftTimes {

inline UtcTime FromSaved(std::int64_t seconds) {
    if (seconds <= 0) {
        return UtcTime::min();
    }
    return DateTimeUtility::FromUnixTimestamp(seconds).value_or(UtcTime::min());
}

inline std::int64_t ToSaved(UtcTime time) {
    return time == UtcTime::min() ? 0 : DateTimeUtility::ToUnixTimestamp(time);
}

// Whole seconds from `since` to `now`; the largest count for "never".
inline std::int64_t SecondsSince(UtcTime now, UtcTime since) {
    if (since == UtcTime::min()) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return DateTimeUtility::ToUnixTimestamp(now) - DateTimeUtility::ToUnixTimestamp(since);
}

// Less than `span` has passed since `since` (never: false).
inline bool Within(UtcTime now, UtcTime since, std::chrono::seconds span) {
    return SecondsSince(now, since) < span.count();
}

inline std::int64_t UtcDay(UtcTime time) {
    const std::int64_t seconds = DateTimeUtility::ToUnixTimestamp(time);
    constexpr std::int64_t day = 24 * 60 * 60;
    return seconds >= 0 ? seconds / day : (seconds - day + 1) / day;
}

// `time` (never counts as no day) lies on a UTC date before the date of `now`.
inline bool IsEarlierDay(UtcTime time, UtcTime now) {
    return time != UtcTime::min() && UtcDay(time) < UtcDay(now);
}

// `time` (never counts as no day) lies on the UTC date of `now`.
inline bool IsSameDay(UtcTime time, UtcTime now) {
    return time != UtcTime::min() && UtcDay(time) == UtcDay(now);
}

} // namespace Corvella::Tillora::GiftTimes
