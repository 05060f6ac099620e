#pragma once

// A decimal amount of money with six places after the point, held exactly as a count of millionths: sums
// and the mean of two prices come out exact (1.99 + 4.99 + 9.99 is 16.97), where binary floating point
// would drift. Arithmetic beyond the range (about +/-9.2 trillion) fails with OverflowException.

#include <compare>
#include <cstdint>
#include <string>

namespace Corvella::Tillora {

class Decimal {
public:
    static constexpr std::int64_t UnitsPerOne = 1'000'000;

    constexpr Decimal() noexcept = default;
    static constexpr Decimal FromUnits(std::int64_t units) noexcept { return Decimal(units); }
    static Decimal FromInteger(std::int64_t value);
    // The nearest amount of six places (halves away from zero); OverflowException for NaN, infinities and
    // values beyond the range.
    static Decimal FromDouble(double value);

    constexpr std::int64_t Units() const noexcept { return units_; }
    double ToDouble() const noexcept { return static_cast<double>(units_) / UnitsPerOne; }
    // Invariant text without trailing zeros: "16.97", "3.49", "0", "-1".
    std::string ToString() const;

    Decimal operator+(Decimal other) const;
    Decimal operator-(Decimal other) const;
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    // Division by a whole number, rounded to six places (halves away from zero); ArgumentException "divisor"
    // for 0.
    Decimal operator/(std::int64_t divisor) const;

    // The mean of two amounts (halves away from zero); never overflows.
    static Decimal Mean(Decimal a, Decimal b) noexcept;
    // The sum, held at the ends of the range instead of failing.
    static Decimal AddSaturated(Decimal a, Decimal b) noexcept;

    friend constexpr auto operator<=>(Decimal, Decimal) noexcept = default;
    friend constexpr bool operator==(Decimal, Decimal) noexcept = default;

private:
    constexpr explicit Decimal(std::int64_t units) noexcept : units_(units) {}

    std::int64_t units_ = 0;
};

} // namespace Corvella::Tillora
