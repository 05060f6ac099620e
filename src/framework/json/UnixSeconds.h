#pragma once

// UnixSeconds: a point in time stored as whole seconds since 1970-01-01 00:00:00 UTC, the JSON form of times in
// records. 0 means "no time": a time at or before the epoch is stored as 0, and 0 or less reads as no time.
// Fractions of a second are dropped (rounded down). Times past the clock's range read as its last second.

#include <chrono>
#include <cstdint>
#include <optional>

namespace Corvella::Json {

class UnixSeconds {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    constexpr UnixSeconds() noexcept = default;
    // A time at or before the epoch gives the unset value.
    template <typename Duration>
    explicit UnixSeconds(std::chrono::time_point<std::chrono::system_clock, Duration> time) noexcept
        : seconds_(ToSeconds(time)) {}
    explicit UnixSeconds(std::optional<TimePoint> time) noexcept : seconds_(time ? ToSeconds(*time) : 0) {}

    // 0 or less gives the unset value.
    static constexpr UnixSeconds FromSeconds(std::int64_t seconds) noexcept {
        UnixSeconds value;
        value.seconds_ = seconds > 0 ? seconds : 0;
        return value;
    }

    constexpr std::int64_t Seconds() const noexcept { return seconds_; }
    constexpr bool HasValue() const noexcept { return seconds_ > 0; }
    // The time, or none when unset.
    std::optional<TimePoint> Time() const noexcept {
        if (seconds_ <= 0) {
            return std::nullopt;
        }
        // Seconds beyond the clock's range (only from damaged data) stop at its last representable second.
        constexpr auto maxSeconds = std::chrono::floor<std::chrono::seconds>(TimePoint::duration::max()).count();
        const auto seconds = seconds_ < maxSeconds ? seconds_ : maxSeconds;
        return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::seconds(seconds)));
    }

    friend constexpr bool operator==(UnixSeconds, UnixSeconds) noexcept = default;

private:
    template <typename Duration>
    static std::int64_t ToSeconds(std::chrono::time_point<std::chrono::system_clock, Duration> time) noexcept {
        const auto seconds = std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
        return seconds > 0 ? static_cast<std::int64_t>(seconds) : 0;
    }

    std::int64_t seconds_ = 0;
};

} // namespace Corvella::Json
