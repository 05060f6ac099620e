#pragma once

// The transform of a UI object: a rectangle placed inside the parent's rectangle by anchors, an anchored
// position, a size delta and a pivot. Add it with GameObject::AddComponent<RectTransform>(); it replaces the
// plain transform and keeps its local values.
//
//   anchors      fractions (0..1) of the parent rectangle; equal anchors pin a point, different ones stretch
//   size         (parent size x (anchorMax - anchorMin)) + sizeDelta
//   pivot        fraction of the own rectangle that sits at the anchor point plus the anchored position
//   offsetMin/offsetMax   the corners relative to the anchor corners
//
// The local position of the transform follows from these values; setting the local (or world) position
// directly moves the anchored position instead. Rectangles are recomputed at once for the object and its
// descendants; the UI pass of every frame also brings objects that were moved to another parent in line.
// A change of size sends OnRectTransformDimensionsChange to the object's UI behaviours.

#include "platform/engine/Rect.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"

#include <array>
#include <cstdint>

namespace Corvella::Engine::UI {

class Canvas;

enum class Axis : std::int32_t { Horizontal = 0, Vertical = 1 };

class RectTransform : public Transform {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    Vector2 AnchorMin() const noexcept { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const noexcept { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 AnchoredPosition() const noexcept { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 value);
    Vector2 SizeDelta() const noexcept { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    Vector2 Pivot() const noexcept { return pivot_; }
    // Moves the pivot; the rectangle stays where it is.
    void SetPivot(Vector2 value);
    Vector2 OffsetMin() const noexcept;
    void SetOffsetMin(Vector2 value);
    Vector2 OffsetMax() const noexcept;
    void SetOffsetMax(Vector2 value);
    // Makes the size along `axis` equal to `size` without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Sets anchors, anchored position and size delta together (one recomputation).
    void SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);
    // Fills the parent: anchors (0,0)-(1,1), zero offsets.
    void Stretch();

    // The rectangle in this object's local space (the pivot at the origin).
    Engine::Rect GetRect() const noexcept { return rect_; }
    Vector2 Size() const noexcept { return rect_.Size(); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the world corners (world space is screen pixels for screen canvases); kept
    // while no transform's place changed (Transform::PlacementChanges).
    Engine::Rect WorldRect() const;
    // Whether a world point lies inside the rectangle (scale and rotation included).
    bool ContainsWorldPoint(Vector2 world) const;

    // Recomputes the rectangle and local position from the parent, then the descendants'.
    void Refresh();
    // Tells the UI pass that the layout of this rectangle's tree changed, so that its root canvas is laid out
    // again in the next pass. Every setter here and every layout setting of the UI behaviours calls it when a
    // value really changes; code that changes layout input otherwise calls it (or
    // LayoutRebuilder::MarkLayoutForRebuild).
    void NoteLayoutChange() noexcept;
    // Whether the rectangle was last computed from `parentRect` and not placed directly since: a refresh from
    // that parent rectangle would leave it as it is.
    bool AgreesWith(const Engine::Rect& parentRect) const noexcept;
    // The parent's rectangle transform, or null.
    RectTransform* ParentRect() const;

protected:
    void OnLocalChanged() override;

private:
    struct Placement {
        Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
        bool operator==(const Placement&) const = default;
    };
    Placement CurrentPlacement() const noexcept {
        return {anchorMin_, anchorMax_, anchoredPosition_, sizeDelta_, pivot_};
    }
    // Notes a change when the placement differs from `before`, then refreshes.
    void Placed(const Placement& before);
    void RefreshSelf();
    void RefreshChildren();
    Vector2 ReferencePoint(const Engine::Rect& parentRect) const noexcept;
    Engine::Rect ParentRectValue() const;
    void NotifyDimensionsChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
    Engine::Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    bool syncing_ = false;
    // The parent rectangle this rectangle was last computed from, while it holds (a copy starts without one):
    // placed directly since, it may disagree with its parent.
    Engine::Rect computedFrom_{};
    bool computed_ = false;
    // The root canvas above, as found at the scene structure's version (null: none).
    Canvas* rootCanvas_ = nullptr;
    std::uint64_t rootCanvasVersion_ = ~std::uint64_t{0};
    // The world rectangle, as computed at that count of placement changes.
    mutable Engine::Rect worldRect_{};
    mutable std::uint64_t worldRectPlacements_ = ~std::uint64_t{0};
};

// A component of either axis of a 2D vector.
inline float& AxisValue(Vector2& v, Axis axis) noexcept {
    return axis == Axis::Horizontal ? v.x : v.y;
}
inline float AxisValue(const Vector2& v, Axis axis) noexcept {
    return axis == Axis::Horizontal ? v.x : v.y;
}

} // namespace Corvella::Engine::UI
