#pragma once

#include "framework/core/Clock.h"

#include <chrono>
#include <cstdint>

namespace Corvella {

// The millisecond tick counter: the clock's monotonic milliseconds as a wrapping 32-bit value. Differences
// of two readings are taken in 32-bit arithmetic (Elapsed), so they stay right across the wrap.
struct TickCounter {
    static std::int32_t Now(const IClock& clock) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(clock.Monotonic().time_since_epoch()).count();
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
    }
    // now - since, wrapping.
    static constexpr std::int32_t Elapsed(std::int32_t now, std::int32_t since) noexcept {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(since));
    }
};

} // namespace Corvella
