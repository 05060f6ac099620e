/*
 * Converts between UtcTime's nanoseconds from 1970 and ticks or seconds from year 1. The ends of
 * UtcTime stand for the calendar's ends, so both directions test for them before any arithmetic
 * and clamp instead of overflowing. Seconds go through ticks, so FromTicks decides what UtcTime
 * can hold.
 */
#include "player/record/PlayerTime.h"

#include <chrono>
#include <limits>

namespace Corvella::Tillora {

namespace {

// Ticks per UtcTime period.
constexpr std::int64_t NanosecondsPerTick = 100;
static_assert(std::is_same_v<UtcTime::duration::period, std::nano>, "UtcTime counts nanoseconds");

// 0001-01-01 is this many days before 1970-01-01.
constexpr std::int64_t DaysFromYearOneToEpoch = 719'162;

} // namespace

std::int64_t PlayerTime::ToTicks(UtcTime time) noexcept {
    if (time == MinDate()) {
        return 0;
    }
    // Without this test the maximum date would convert as an ordinary instant in the year 2262.
    if (time == MaxDate()) {
        return MaxTicks;
    }
    const std::int64_t nanoseconds = time.time_since_epoch().count();
    // Floor division, so instants before the epoch round down as later ones do.
    std::int64_t ticks = nanoseconds / NanosecondsPerTick;
    // Division truncates toward zero: -150 ns gives -1 with remainder -50, and this step makes it
    // -2.
    if (nanoseconds % NanosecondsPerTick < 0) {
        --ticks;
    }
    const std::int64_t result = ticks + UnixEpochTicks;
    if (result < 0) {
        return 0;
    }
    return result > MaxTicks ? MaxTicks : result;
}

UtcTime PlayerTime::FromTicks(std::int64_t ticks) noexcept {
    if (ticks <= 0) {
        return MinDate();
    }
    if (ticks >= MaxTicks) {
        return MaxDate();
    }
    const std::int64_t sinceEpoch = ticks - UnixEpochTicks;
    // Beyond this many ticks on either side of 1970, the multiplication by 100 below would
    // overflow.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / NanosecondsPerTick;
    if (sinceEpoch > limit) {
        return MaxDate();
    }
    if (sinceEpoch < -limit) {
        return MinDate();
    }
    return UtcTime{UtcTime::duration{sinceEpoch * NanosecondsPerTick}};
}

UtcTime PlayerTime::FromSeconds(std::int64_t seconds) noexcept {
    if (seconds <= 0) {
        return MinDate();
    }
    if (seconds >= MaxSeconds) {
        return MaxDate();
    }
    // Below MaxSeconds the product stays under MaxTicks, so it cannot overflow.
    return FromTicks(seconds * TicksPerSecond);
}

std::int32_t PlayerTime::YearOfTicks(std::int64_t ticks) noexcept {
    if (ticks < 0) {
        ticks = 0;
    }
    if (ticks > MaxTicks) {
        ticks = MaxTicks;
    }
    const std::chrono::sys_days day{std::chrono::days{ticks / TicksPerDay - DaysFromYearOneToEpoch}};
    return static_cast<std::int32_t>(std::chrono::year_month_day{day}.year());
}

} // namespace Corvella::Tillora
