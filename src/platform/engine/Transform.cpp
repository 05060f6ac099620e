/*
 * Keeps local position, scale and rotation, and computes world values on demand by walking up the
 * parents that the GameObject knows. Setters store through StoreLocal, which raises a process-wide
 * change count, and then call OnLocalChanged, so a cached world value can be checked against the
 * count.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>

namespace Corvella::Engine {

namespace {

Vector3 Rotate(Vector3 v, float degrees) {
    // Unrotated vectors come back exactly as they were, with no rounding from the sine and cosine.
    if (degrees == 0.0f) {
        return v;
    }
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

float SafeDivide(float a, float b) {
    // An axis scaled to zero can't be inverted; it gives 0 instead of an infinity or NaN.
    return b == 0.0f ? 0.0f : a / b;
}

std::atomic<std::uint64_t> placementChanges{0};

// Stores a local value; a change is counted unless the value is the same bit for bit (only then does every world
// value computed from it come out the same).
template <typename T> bool StoreLocal(T& field, const T& value) {
    // Bitwise, unlike ==: going from 0.0 to -0.0 counts as a change, and storing the same NaN
    // again does not.
    if (std::memcmp(&field, &value, sizeof(T)) != 0) {
        field = value;
        Transform::NotePlacementChange();
        return true;
    }
    return false;
}

} // namespace

std::uint64_t Transform::PlacementChanges() noexcept {
    // Relaxed order is enough for a bare count, but it does not make other data written by another
    // thread visible.
    return placementChanges.load(std::memory_order_relaxed);
}

void Transform::NotePlacementChange() noexcept {
    placementChanges.fetch_add(1, std::memory_order_relaxed);
}

void Transform::SetLocalPosition(Vector3 value) {
    // Assigned before OnLocalChanged, so that an override can ask LocalValueMoved.
    localValueMoved_ = StoreLocal(localPosition_, value);
    OnLocalChanged();
}

void Transform::SetLocalScale(Vector3 value) {
    localValueMoved_ = StoreLocal(localScale_, value);
    OnLocalChanged();
}

void Transform::SetLocalRotationZ(float degrees) {
    localValueMoved_ = StoreLocal(localRotationZ_, degrees);
    OnLocalChanged();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move. With position (10, 0, 0), scale 2 and 90 degrees, the point
    // (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and finally (10, 2, 0), apart from rounding.
    Vector3 p = localPosition_ + Rotate(Vector3::Scale(local, localScale_), localRotationZ_);
    // `p` is now in the parent's space.
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = Parent();
    // Undoes TransformPoint in the opposite order, outermost parent first: (10, 2, 0) from the
    // example there goes back through (0, 2, 0) and (2, 0, 0) to (1, 0, 0).
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = Rotate(inParent - localPosition_, -localRotationZ_);
    return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
            SafeDivide(unrotated.z, localScale_.z)};
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    // A transform's own scale and rotation don't move its origin, so only the parents' are
    // applied.
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

float Transform::RotationZ() const {
    const Transform* parent = Parent();
    // A plain sum that is not wrapped: 270 under a parent at 180 gives 450.
    return parent ? parent->RotationZ() + localRotationZ_ : localRotationZ_;
}

Transform* Transform::Parent() const {
    const GameObject* go = GetGameObject();
    GameObject* parent = go ? go->Parent() : nullptr;
    // Null at the top of the tree or without a GameObject, which ends the walks up the parents.
    return parent ? parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (GameObject* go = GetGameObject()) {
        go->SetParent(parent ? parent->GetGameObject() : nullptr, worldPositionStays);
    }
}

std::size_t Transform::ChildCount() const {
    return GetGameObject() ? GetGameObject()->ChildCount() : 0;
}

Transform* Transform::GetChild(std::size_t index) const {
    return GetGameObject()->GetChild(index)->GetTransform();
}

std::size_t Transform::GetSiblingIndex() const {
    return GetGameObject()->GetSiblingIndex();
}
void Transform::SetSiblingIndex(std::size_t index) {
    GetGameObject()->SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling() {
    GetGameObject()->SetSiblingIndex(0);
}
void Transform::SetAsLastSibling() {
    // The cast gives the largest std::size_t, so the result rests on how
    // GameObject::SetSiblingIndex treats an index past the end.
    GetGameObject()->SetSiblingIndex(static_cast<std::size_t>(-1));
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = GetGameObject()->FindChild(path);
    return found ? found->GetTransform() : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk begins with this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->Parent()) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::CopyFrom(const Transform& other) {
    StoreLocal(localPosition_, other.localPosition_);
    StoreLocal(localScale_, other.localScale_);
    StoreLocal(localRotationZ_, other.localRotationZ_);
    // One call after all three values are in place, so an override sees the complete set.
    OnLocalChanged();
}

} // namespace Corvella::Engine
