/*
 * Keeps one process-wide list of live colliders and tests whether a world point lies in one. The
 * constructors add the collider and the destructor removes it, so a query can walk All() without
 * searching the scene. Hit moves the point into the collider's own frame and leaves the shape test
 * to ContainsLocal.
 */
#include "platform/physics/Collider2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Engine {

namespace {
std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> colliders;
    return colliders;
}
std::uint64_t NextSerial() {
    static std::uint64_t next = 0;
    return ++next;
}
} // namespace

const std::vector<Collider2D*>& Collider2D::All() {
    return Registry();
}

Collider2D::Collider2D() : serial_(NextSerial()) {
    Registry().push_back(this);
}

// A copy gets its own serial and list entry, and its pointer events start empty, so handlers on
// the original are not told about it.
Collider2D::Collider2D(const Collider2D& other) : Behaviour(other), offset_(other.offset_), serial_(NextSerial()) {
    Registry().push_back(this);
}

Collider2D::~Collider2D() {
    std::erase(Registry(), this);
}

bool Collider2D::TakesPart() const {
    return GetGameObject() != nullptr && IsActiveAndEnabled();
}

bool Collider2D::Hit(Vector2 world, float& depth) const {
    const Transform* transform = GetTransform();
    const Vector3 position = transform->Position();
    const Vector3 scale = transform->LossyScale();
    const float sx = std::abs(scale.x);
    const float sy = std::abs(scale.y);
    // A collider squashed to nothing along an axis contains nothing.
    if (sx == 0 || sy == 0) {
        return false;
    }
    depth = position.z;
    // Position and scale are undone before the offset, so offset and size are in unscaled units:
    // world x 5 on an object at 1 with scale 2 and offset 0.5 gives (5 - 1) / 2 - 0.5 = 1.5.
    return ContainsLocal(Vector2{(world.x - position.x) / sx, (world.y - position.y) / sy} - offset_);
}

bool BoxCollider2D::ContainsLocal(Vector2 local) const {
    // A negative size counts as its positive value; size 1 accepts -0.5 to 0.5.
    return std::abs(local.x) <= std::abs(size_.x) / 2 && std::abs(local.y) <= std::abs(size_.y) / 2;
}

bool CircleCollider2D::ContainsLocal(Vector2 local) const {
    return local.x * local.x + local.y * local.y <= radius_ * radius_;
}

} // namespace Corvella::Engine
