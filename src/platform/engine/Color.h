/*
 * A plain colour value usable in constant expressions; its operations return new colours and leave
 * the original unchanged.
 */
#pragma once

namespace Corvella::Engine {

// A colour with float channels in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Blends alpha like the other channels: 0.2 to 0.6 at t = 0.5 gives 0.4. t is not clamped.
    static constexpr Color Lerp(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Compares exact floats, alpha included, so rounding can make close colours unequal.
    constexpr bool operator==(const Color&) const = default;
};

} // namespace Corvella::Engine
