#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Corvella::WordPuzzle {

// Counters fed by saved files and remote configuration (scores, streaks, trophies, generations, level counts)
// stop at the limits of their 32-bit range instead of wrapping around.
struct SaturatingArithmetic {
    static constexpr std::int32_t Add(std::int32_t value, std::int32_t add) noexcept {
        const std::int64_t sum = static_cast<std::int64_t>(value) + add;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    }
};

} // namespace Corvella::WordPuzzle
