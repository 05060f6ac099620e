#pragma once

namespace Corvella::Engine {

// A 4D value: a mesh vertex's tangent (w is the handedness) or texture coordinates, a sprite's borders
// (left, bottom, right, top).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr bool operator==(const Vector4&) const = default;
};

} // namespace Corvella::Engine
