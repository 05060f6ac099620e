#pragma once

// Range tests for converting a double that came from outside (JSON, files) to a narrower type, where a value
// out of range would make the conversion undefined.

#include <cstdint>

namespace Corvella {

struct NumericRange {
    // The float rounding boundary: the largest float plus half of its last unit (2^128 - 2^104 + 2^103).
    // Every double below it in magnitude rounds to a finite float (3.4028235e+38, the shortest text of the
    // largest float, among them); from it on the conversion gives an infinity.
    static constexpr double FloatRoundingLimit = 0x1.ffffffp+127;

    // Finite and converts to a finite float. False for NaN and the infinities.
    static constexpr bool FitsInFloat(double value) noexcept {
        return value > -FloatRoundingLimit && value < FloatRoundingLimit;
    }
    // Its whole part (truncated toward zero) is a 32-bit signed integer. False for NaN and the infinities.
    static constexpr bool WholePartFitsInInt32(double value) noexcept {
        return value > -2147483649.0 && value < 2147483648.0;
    }
};

static_assert(NumericRange::FitsInFloat(3.4028235e+38));
static_assert(!NumericRange::FitsInFloat(3.40282357e+38));
static_assert(NumericRange::WholePartFitsInInt32(2147483647.9) && !NumericRange::WholePartFitsInInt32(2147483648.0));

} // namespace Corvella
