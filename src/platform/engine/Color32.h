#pragma once

// A colour with 8 bits per channel, as mesh vertices and stored colours keep it.

#include "platform/engine/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Corvella::Engine {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}

    // Each channel clamped to 0..1, times 255, to the nearest whole number with halves to even (0.5 gives 128).
    static std::uint8_t Channel(float value) {
        const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
        return static_cast<std::uint8_t>(std::nearbyint(clamped * 255.0f));
    }
    static Color32 From(Color color) {
        return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    }
    constexpr Color ToColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }

    constexpr bool operator==(const Color32&) const = default;
};

} // namespace Corvella::Engine
