#include "framework/common/DateTimeUtility.h"

#include <chrono>

namespace Corvella {

namespace {

template <typename Unit> std::optional<UtcTime> FromUnits(std::int64_t ts) {
    if (ts <= 0) {
        return std::nullopt;
    }
    constexpr auto maxUnits = std::chrono::duration_cast<Unit>(UtcTime::duration::max()).count();
    if (ts > maxUnits) {
        return std::nullopt;
    }
    return UtcTime{std::chrono::duration_cast<UtcTime::duration>(Unit{ts})};
}

template <typename Unit> std::int64_t ToUnits(UtcTime ts) {
    const auto sinceEpoch = ts.time_since_epoch();
    if (sinceEpoch <= UtcTime::duration::zero()) {
        return 0;
    }
    return std::chrono::duration_cast<Unit>(sinceEpoch).count();
}

} // namespace

std::optional<UtcTime> DateTimeUtility::FromUnixTimestamp(std::int64_t ts) {
    return FromUnits<std::chrono::seconds>(ts);
}

UtcTime DateTimeUtility::FromUnixTimestamp(std::int64_t ts, UtcTime defaultValue) {
    return FromUnixTimestamp(ts).value_or(defaultValue);
}

std::optional<UtcTime> DateTimeUtility::FromUnixTimestampMs(std::int64_t ts) {
    return FromUnits<std::chrono::milliseconds>(ts);
}

UtcTime DateTimeUtility::FromUnixTimestampMs(std::int64_t ts, UtcTime defaultValue) {
    return FromUnixTimestampMs(ts).value_or(defaultValue);
}

std::int64_t DateTimeUtility::ToUnixTimestamp(UtcTime ts) {
    return ToUnits<std::chrono::seconds>(ts);
}

std::int64_t DateTimeUtility::ToUnixTimestampMs(UtcTime ts) {
    return ToUnits<std::chrono::milliseconds>(ts);
}

} // namespace Corvella
