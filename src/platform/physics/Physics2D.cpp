/*
 * Answers which colliders lie under a world point by testing each entry of Collider2D::All(). Hits
 * are insertion-sorted straight into the caller's buffer, with their depths in a parallel local
 * array, and NearestAt is the same query with room for one.
 */
#include "platform/physics/Physics2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

#include <algorithm>

namespace Corvella::Engine {

namespace {
// Whether a sorts nearer than b.
bool Nearer(const Collider2D& a, float az, const Collider2D& b, float bz) {
    // At z 0 for both, serial 7 sorts ahead of serial 3.
    return az != bz ? az < bz : a.Serial() > b.Serial();
}
} // namespace

std::int32_t Physics2D::OverlapPoint(Vector2 point, std::span<Collider2D*> results) {
    if (results.empty()) {
        return 0;
    }
    // Keeps the nearest results.size() hits, sorted, by insertion into the caller's buffer: no allocation.
    std::size_t count = 0;
    float depths[MaxHits];
    // The depths array bounds the result too, so a longer span is filled only up to MaxHits.
    const std::size_t capacity = std::min<std::size_t>(results.size(), std::size(depths));
    for (Collider2D* collider : Collider2D::All()) {
        float z = 0;
        if (!collider->Hit(point, z) || !collider->TakesPart()) {
            continue;
        }
        std::size_t at = count;
        while (at > 0 && Nearer(*collider, z, *results[at - 1], depths[at - 1])) {
            --at;
        }
        // The buffer is full of nearer hits, so this one is dropped.
        if (at >= capacity) {
            continue;
        }
        // When full, the farthest hit falls out. With capacity 2 holding z 1 and 3, a hit at z 2
        // gets at = 1 and last = 1, so nothing shifts and z 3 is overwritten.
        const std::size_t last = std::min(count, capacity - 1);
        for (std::size_t i = last; i > at; --i) {
            results[i] = results[i - 1];
            depths[i] = depths[i - 1];
        }
        results[at] = collider;
        depths[at] = z;
        count = std::min(count + 1, capacity);
    }
    return static_cast<std::int32_t>(count);
}

Collider2D* Physics2D::NearestAt(Vector2 point) {
    Collider2D* nearest[1] = {nullptr};
    return OverlapPoint(point, nearest) > 0 ? nearest[0] : nullptr;
}

} // namespace Corvella::Engine
