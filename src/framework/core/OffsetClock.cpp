/*
 * Turns offset text into signed seconds by taking off the sign, then the unit, then reading the
 * digits between: "-2d" gives -172800.
 */
#include "framework/core/OffsetClock.h"

#include <cstdint>

namespace Corvella {

std::optional<std::chrono::seconds> ParseClockOffset(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // At least one digit must precede the unit; otherwise "s" would read as zero.
    if (text.size() < 2) {
        return std::nullopt;
    }
    std::int64_t unit = 0;
    switch (text.back()) {
    case 's':
        unit = 1;
        break;
    case 'm':
        unit = 60;
        break;
    case 'h':
        unit = 3600;
        break;
    case 'd':
        unit = 86400;
        break;
    default:
        return std::nullopt;
    }
    text.remove_suffix(1);
    constexpr std::int64_t MostOffsetSeconds = 100LL * 366 * 86400;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // Tested after each digit, so a long number is refused before the arithmetic can overflow;
        // "36600d" just fits, "36601d" does not.
        if (value * unit > MostOffsetSeconds) {
            return std::nullopt;
        }
    }
    return std::chrono::seconds(negative ? -value * unit : value * unit);
}

} // namespace Corvella
