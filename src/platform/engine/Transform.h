#pragma once

// Position, scale and rotation of a scene object relative to its parent. Every GameObject has exactly one
// Transform; a subclass (a rectangle transform of the UI layer, say) replaces it through
// AddComponent<TSubclass>(), which keeps the local values. Rotation is an angle about the z axis, in
// degrees; world values combine the parents' scale, rotation and position in that order.

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Corvella::Engine {

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform&) = default;

    Vector3 LocalPosition() const noexcept { return localPosition_; }
    void SetLocalPosition(Vector3 value);
    Vector3 LocalScale() const noexcept { return localScale_; }
    void SetLocalScale(Vector3 value);
    float LocalRotationZ() const noexcept { return localRotationZ_; }
    void SetLocalRotationZ(float degrees);

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Vector3 LossyScale() const;
    float RotationZ() const;

    // A point of this transform's local space in world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Hierarchy, forwarded to the GameObject.
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    Transform* GetChild(std::size_t index) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // A descendant by path relative to this transform ("a/b"), including inactive ones; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Takes the local values of another transform (used when a subclass replaces the transform).
    virtual void CopyFrom(const Transform& other);

    // Changes of where any transform is, counted since the process started: a local value set to another one, a
    // subclass's own placement changed, an object moved to another parent. A world value computed at one count
    // holds while the count stays.
    static std::uint64_t PlacementChanges() noexcept;
    static void NotePlacementChange() noexcept;

protected:
    // Called after any local value was set (to another value or to the one it had).
    virtual void OnLocalChanged() {}
    // Whether the set that called OnLocalChanged gave its value another one (bit for bit).
    bool LocalValueMoved() const noexcept { return localValueMoved_; }

private:
    bool localValueMoved_ = false;
    Vector3 localPosition_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    float localRotationZ_ = 0.0f;
};

} // namespace Corvella::Engine
