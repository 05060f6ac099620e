#pragma once

// A mutable 2-D integer vector (cell positions, grid sizes).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Corvella {

struct IntVector2 {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    constexpr IntVector2() = default;
    constexpr IntVector2(std::int32_t x, std::int32_t y) : X(x), Y(y) {}

    // Component-wise, wrapping on overflow.
    friend constexpr IntVector2 operator+(IntVector2 a, IntVector2 b) noexcept {
        return {static_cast<std::int32_t>(static_cast<std::uint32_t>(a.X) + static_cast<std::uint32_t>(b.X)),
                static_cast<std::int32_t>(static_cast<std::uint32_t>(a.Y) + static_cast<std::uint32_t>(b.Y))};
    }
    bool operator==(const IntVector2&) const = default;

    // X * -1521134295 + Y, wrapping.
    constexpr std::int32_t GetHashCode() const noexcept {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(X) * static_cast<std::uint32_t>(-1521134295) +
                                         static_cast<std::uint32_t>(Y));
    }

    // "{X<sep> Y}" with the given number-group separator, e.g. "{3, -1}" for the invariant ",".
    std::string ToString(std::string_view numberGroupSeparator) const;
    // The invariant form, "{3, -1}".
    std::string ToString() const { return ToString(","); }
};

} // namespace Corvella

template <> struct std::hash<Corvella::IntVector2> {
    std::size_t operator()(const Corvella::IntVector2& v) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(v.GetHashCode()));
    }
};
