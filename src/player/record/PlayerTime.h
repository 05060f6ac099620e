#pragma once

// The calendar forms of instants that the player's records use beside UtcTime: the minimum date
// (0001-01-01, "no time") and the maximum date (9999-12-31 23:59:59.9999999), tick counts (100 ns since
// 0001-01-01 UTC) and whole seconds since 0001-01-01 (the inventory's timer expiries). UtcTime cannot hold
// dates that far out; MinDate() and MaxDate() stand for them, and conversions clamp to them.

#include "framework/core/Clock.h"

#include <cstdint>

namespace Corvella::Tillora {

struct PlayerTime {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;
    // Ticks of 1970-01-01 00:00:00 UTC.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    // Ticks of the maximum date.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Whole seconds of the maximum date: a timer that runs forever.
    static constexpr std::int64_t MaxSeconds = MaxTicks / TicksPerSecond;

    static constexpr UtcTime MinDate() noexcept { return UtcTime::min(); }
    static constexpr UtcTime MaxDate() noexcept { return UtcTime::max(); }

    // 0 for MinDate() and anything before 0001-01-01; MaxTicks for MaxDate() and anything after it.
    static std::int64_t ToTicks(UtcTime time) noexcept;
    // MinDate() for 0 or less, MaxDate() for MaxTicks or more and for ticks beyond what UtcTime holds on either
    // side.
    static UtcTime FromTicks(std::int64_t ticks) noexcept;

    // Whole seconds since 0001-01-01 (the ticks divided by 10,000,000, truncated).
    static std::int64_t ToSeconds(UtcTime time) noexcept { return ToTicks(time) / TicksPerSecond; }
    static UtcTime FromSeconds(std::int64_t seconds) noexcept;

    // The calendar year of a tick count (1 to 9999; clamped outside).
    static std::int32_t YearOfTicks(std::int64_t ticks) noexcept;
    // The number of the UTC calendar day of the instant, counted from 0001-01-01 (day 0).
    static std::int64_t DayNumber(UtcTime time) noexcept { return ToTicks(time) / TicksPerDay; }
};

} // namespace Corvella::Tillora
