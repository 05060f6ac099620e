#pragma once

// Integer progress towards a maximum ("3/10"). Equality compares both members; the order compares the
// normalized fraction, so 1/2 and 2/4 are ordered alike while not equal.

#include <cstdint>
#include <functional>
#include <string>

namespace Corvella {

class IntProgress {
public:
    constexpr IntProgress() = default;
    constexpr IntProgress(std::int32_t value, std::int32_t maxValue) : value_(value), maxValue_(maxValue) {}

    constexpr std::int32_t Value() const noexcept { return value_; }
    constexpr std::int32_t MaxValue() const noexcept { return maxValue_; }
    // Value / MaxValue, or 0 when MaxValue is 0. Not clamped.
    float Normalized() const noexcept {
        return maxValue_ == 0 ? 0.0f : static_cast<float>(value_) / static_cast<float>(maxValue_);
    }

    constexpr operator std::int32_t() const noexcept { return value_; }

    bool operator==(const IntProgress&) const = default;

    // -1, 0 or 1 by Normalized().
    int CompareTo(const IntProgress& other) const noexcept;
    // Anything that is not a progress, including nothing, orders before every progress (result 1).
    int CompareTo(const IntProgress* other) const noexcept { return other ? CompareTo(*other) : 1; }

    // "{Value}/{MaxValue}".
    std::string ToString() const;

private:
    std::int32_t value_ = 0;
    std::int32_t maxValue_ = 0;
};

} // namespace Corvella

template <> struct std::hash<Corvella::IntProgress> {
    std::size_t operator()(const Corvella::IntProgress& p) const noexcept {
        const std::size_t a = std::hash<std::int32_t>{}(p.Value());
        return a ^ (std::hash<std::int32_t>{}(p.MaxValue()) + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
    }
};
