/*
 * Keeps a fixed-point number as a signed 64-bit count of units, UnitsPerOne to the whole, so sums
 * and differences are exact integer arithmetic. FromInteger, FromDouble and the operators throw
 * OverflowException instead of wrapping, while Mean and AddSaturated are noexcept and stay in
 * range. Where a result falls between two units, halves go away from zero.
 */
#include "player/record/Decimal.h"

#include "framework/core/Exceptions.h"

#include <cmath>
#include <limits>

namespace Corvella::Tillora {

Decimal Decimal::FromInteger(std::int64_t value) {
    std::int64_t units = 0;
    if (__builtin_mul_overflow(value, UnitsPerOne, &units)) {
        throw OverflowException("Value was either too large or too small for a Decimal.");
    }
    return Decimal(units);
}

Decimal Decimal::FromDouble(double value) {
    const double scaled = std::round(value * static_cast<double>(UnitsPerOne));
    // 2^63 is exactly representable; everything at or above it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // Must come before the cast, which is undefined for NaN, infinity or a value out of range. The
    // lower bound itself passes, because -2^63 fits.
    if (!std::isfinite(scaled) || scaled >= limit || scaled < -limit) {
        throw OverflowException("Value was either too large or too small for a Decimal.");
    }
    return Decimal(static_cast<std::int64_t>(scaled));
}

std::string Decimal::ToString() const {
    const bool negative = units_ < 0;
    // The magnitude as unsigned, so that the smallest value does not overflow.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(units_ + 1)) + 1 : static_cast<std::uint64_t>(units_);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / UnitsPerOne);
    std::uint64_t fraction = magnitude % UnitsPerOne;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // Restores the leading zeros that to_string drops: 50000 becomes "050000", then ".05" once
        // trimmed. The width of 6 has to agree with UnitsPerOne.
        digits.insert(0, 6 - digits.size(), '0');
        while (digits.back() == '0') {
            digits.pop_back();
        }
        text += '.';
        text += digits;
    }
    return text;
}

Decimal Decimal::operator+(Decimal other) const {
    std::int64_t units = 0;
    if (__builtin_add_overflow(units_, other.units_, &units)) {
        throw OverflowException("Value was either too large or too small for a Decimal.");
    }
    return Decimal(units);
}

Decimal Decimal::operator-(Decimal other) const {
    std::int64_t units = 0;
    if (__builtin_sub_overflow(units_, other.units_, &units)) {
        throw OverflowException("Value was either too large or too small for a Decimal.");
    }
    return Decimal(units);
}

Decimal Decimal::operator/(std::int64_t divisor) const {
    if (divisor == 0) {
        throw ArgumentException("Attempted to divide by zero.", "divisor");
    }
    if (divisor == -1 && units_ == std::numeric_limits<std::int64_t>::min()) {
        throw OverflowException("Value was either too large or too small for a Decimal.");
    }
    const std::int64_t quotient = units_ / divisor;
    const std::int64_t remainder = units_ % divisor;
    // Round halves away from zero: compare twice the remainder's magnitude with the divisor's.
    const std::uint64_t twiceRemainder = 2 * static_cast<std::uint64_t>(remainder < 0 ? -remainder : remainder);
    const std::uint64_t divisorMagnitude =
        divisor < 0 ? static_cast<std::uint64_t>(-(divisor + 1)) + 1 : static_cast<std::uint64_t>(divisor);
    if (twiceRemainder >= divisorMagnitude) {
        // The sign comes from the operands because a quotient of 0 has lost it: -1 unit divided by
        // 2 gives quotient 0 and remainder -1, and the result is -1.
        return Decimal(quotient + ((units_ < 0) != (divisor < 0) ? -1 : 1));
    }
    return Decimal(quotient);
}

Decimal Decimal::Mean(Decimal a, Decimal b) noexcept {
    // a + b = 2q + r with r in -2..2; halving each first keeps the sum in range.
    std::int64_t q = a.units_ / 2 + b.units_ / 2;
    const std::int64_t r = a.units_ % 2 + b.units_ % 2;
    if (r == 2 || r == -2) {
        q += r / 2;
    } else if (r != 0) {
        // Here r is 1 or -1, so the mean lies half a unit from q. Units 3 and 4 give q = 3, r = 1
        // and go up to 4; units -1 and 4 give q = 2, r = -1, where 2 is already 1.5 rounded away
        // from zero.
        const bool positive = q > 0 || (q == 0 && r > 0);
        if (positive && r > 0) {
            ++q;
        } else if (!positive && r < 0) {
            --q;
        }
    }
    return Decimal(q);
}

Decimal Decimal::AddSaturated(Decimal a, Decimal b) noexcept {
    std::int64_t units = 0;
    if (__builtin_add_overflow(a.units_, b.units_, &units)) {
        // A sum overflows only when both operands have the same sign, so the sign of b alone tells
        // which limit was passed.
        units = b.units_ < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    return Decimal(units);
}

} // namespace Corvella::Tillora
