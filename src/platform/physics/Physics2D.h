#pragma once

// Point queries over the 2D colliders (see Collider2D). Main thread only.

#include "platform/engine/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Corvella::Engine {

class Collider2D;

struct Physics2D {
    static constexpr std::size_t MaxHits = 64;
    // Writes the colliders taking part that contain the world point into `results`, nearest first (smallest
    // world z, then the later made), at most results.size() of them (and at most MaxHits), and answers how
    // many it wrote.
    static std::int32_t OverlapPoint(Vector2 point, std::span<Collider2D*> results);
    // The nearest such collider, or null.
    static Collider2D* NearestAt(Vector2 point);
};

} // namespace Corvella::Engine
