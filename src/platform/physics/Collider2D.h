#pragma once

// 2D colliders for point queries and pointer notices (see Physics2D and ColliderPointerInput). A collider
// takes part while it is enabled and its object is active. Main thread only.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"

#include <cstdint>
#include <vector>

namespace Corvella::Engine {

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    Vector2 Offset() const noexcept { return offset_; }
    void SetOffset(Vector2 offset) noexcept { offset_ = offset; }
    // Whether the world point lies inside (edges included).
    bool OverlapPoint(Vector2 world) const {
        float depth = 0;
        return Hit(world, depth);
    }
    // OverlapPoint, also giving the collider's world z.
    bool Hit(Vector2 world, float& depth) const;
    // Enabled on an active object.
    bool TakesPart() const;
    // The order colliders were made in (later ones sort nearer at equal depth).
    std::uint64_t Serial() const noexcept { return serial_; }

    Event<>& PointerDown() noexcept { return pointerDown_; }
    Event<>& PointerUp() noexcept { return pointerUp_; }
    Event<>& PointerExit() noexcept { return pointerExit_; }

    // Every live collider, in the order made.
    static const std::vector<Collider2D*>& All();

protected:
    Collider2D();
    Collider2D(const Collider2D& other);
    // Whether the point, in the collider's own frame (object position, scale and offset undone), is inside.
    virtual bool ContainsLocal(Vector2 local) const = 0;

private:
    Vector2 offset_{};
    std::uint64_t serial_ = 0;
    Event<> pointerDown_;
    Event<> pointerUp_;
    Event<> pointerExit_;
};

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vector2 size) : size_(size) {}
    BoxCollider2D(const BoxCollider2D&) = default;

    Vector2 Size() const noexcept { return size_; }
    void SetSize(Vector2 size) noexcept { size_ = size; }

protected:
    bool ContainsLocal(Vector2 local) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}
    CircleCollider2D(const CircleCollider2D&) = default;

    float Radius() const noexcept { return radius_; }
    void SetRadius(float radius) noexcept { radius_ = radius; }

protected:
    bool ContainsLocal(Vector2 local) const override;

private:
    float radius_ = 0.5f;
};

} // namespace Corvella::Engine
