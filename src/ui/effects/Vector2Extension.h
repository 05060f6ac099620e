#pragma once

// Rotation of a 2D vector (the letter wheel places its letters around a circle with it).

#include "platform/engine/Vector2.h"

#include <cmath>

namespace Corvella::Effects {

struct Vector2Extension {
    // π / 180 as a single-precision constant.
    static constexpr float DegreesToRadians = 0.017453292f;

    // `v` turned by `degrees`, counter-clockwise for positive degrees in a y-up frame.
    static Engine::Vector2 Rotate(Engine::Vector2 v, float degrees) {
        const float r = degrees * DegreesToRadians;
        const float c = std::cos(r);
        const float s = std::sin(r);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
};

} // namespace Corvella::Effects
