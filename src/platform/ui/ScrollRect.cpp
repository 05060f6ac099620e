/*
 * Keeps a content rectangle placed inside a viewport, with all measuring done in the viewport's
 * local space. Dragging and the normalized setters both go through MoveContent, which turns a
 * shift in that space into a new anchored position. The normalized position is not stored but
 * worked out from the two rectangles on each call; ReportIfMoved compares it with the last one
 * reported. LateUpdate makes the same comparison, which catches moves that came from elsewhere.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Engine::UI {

RectTransform* ScrollRect::Viewport() const {
    RectTransform* viewport = viewport_.Get();
    return viewport ? viewport : RectT();
}

bool ScrollRect::Bounds(Engine::Rect& content, Engine::Rect& view) const {
    const RectTransform* c = content_.Get();
    const RectTransform* v = Viewport();
    if (!c || !v) {
        return false;
    }
    view = v->GetRect();
    const auto corners = c->GetWorldCorners();
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The content may be scaled or rotated against the viewport, so its four corners are converted
    // and the box around them is taken.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector3 p = v->InverseTransformPoint({corners[i].x, corners[i].y, 0.0f});
        // The first corner seeds the limits; starting from 0 would pull the viewport's origin into
        // the box.
        if (i == 0) {
            minX = maxX = p.x;
            minY = maxY = p.y;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    content = {minX, minY, maxX - minX, maxY - minY};
    return true;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Engine::Rect content, view;
    if (!Bounds(content, view)) {
        return {};
    }
    // A content from -50 with size 300 in a view from 0 with size 100 has a range of 200 and gives
    // (0 + 50) / 200 = 0.25.
    auto axis = [](float contentMin, float contentSize, float viewMin, float viewSize) {
        const float range = contentSize - viewSize;
        return range <= 0.0f ? 0.0f : (viewMin - contentMin) / range;
    };
    return {axis(content.XMin(), content.width, view.XMin(), view.width),
            axis(content.YMin(), content.height, view.YMin(), view.height)};
}

void ScrollRect::SetNormalizedPosition(float value, Axis which) {
    Engine::Rect content, view;
    if (!Bounds(content, view) || std::isnan(value)) {
        return;
    }
    const float contentSize = AxisValue(content.Size(), which);
    const float viewSize = AxisValue(view.Size(), which);
    const float range = contentSize - viewSize;
    if (range <= 0.0f) {
        return;
    }
    // The inverse of NormalizedPosition: with that content and view, 0.75 wants the minimum at 0 -
    // 150 = -150, a shift of -100. Values outside 0 to 1 are not clamped here.
    const float desiredMin = AxisValue(view.Min(), which) - value * range;
    Vector2 delta{};
    AxisValue(delta, which) = desiredMin - AxisValue(content.Min(), which);
    MoveContent(delta);
    ReportIfMoved();
}

// The axes are set in turn, so changing both can raise the event twice, first with the old
// vertical position.
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, Axis::Horizontal);
    SetNormalizedPosition(value.y, Axis::Vertical);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition(value, Axis::Horizontal);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition(value, Axis::Vertical);
}

void ScrollRect::MoveContent(Vector2 viewportDelta) {
    RectTransform* c = content_.Get();
    const RectTransform* v = Viewport();
    if (!c || !v || (viewportDelta.x == 0.0f && viewportDelta.y == 0.0f)) {
        return;
    }
    // Two points are converted and subtracted so that translation cancels out and only the scale
    // and rotation between viewport and parent remain.
    const Vector3 world0 = v->TransformPoint({0.0f, 0.0f, 0.0f});
    const Vector3 world1 = v->TransformPoint({viewportDelta.x, viewportDelta.y, 0.0f});
    const Transform* parent = c->Parent();
    const Vector3 local0 = parent ? parent->InverseTransformPoint(world0) : world0;
    const Vector3 local1 = parent ? parent->InverseTransformPoint(world1) : world1;
    c->SetAnchoredPosition(c->AnchoredPosition() + Vector2{local1.x - local0.x, local1.y - local0.y});
}

void ScrollRect::Clamp() {
    const Vector2 position = NormalizedPosition();
    if (horizontal_ && (position.x < 0.0f || position.x > 1.0f)) {
        SetNormalizedPosition(std::clamp(position.x, 0.0f, 1.0f), Axis::Horizontal);
    }
    if (vertical_ && (position.y < 0.0f || position.y > 1.0f)) {
        SetNormalizedPosition(std::clamp(position.y, 0.0f, 1.0f), Axis::Vertical);
    }
}

void ScrollRect::ReportIfMoved() {
    const Vector2 position = NormalizedPosition();
    if (position != lastReported_) {
        // Stored before the event is raised, so a handler that moves the content again is compared
        // with this position.
        lastReported_ = position;
        onValueChanged_.Invoke(position);
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = content_.Get();
    const RectTransform* v = Viewport();
    if (!c || !v) {
        return;
    }
    dragging_ = true;
    dragStartContent_ = c->AnchoredPosition();
    // From the press, so that the content follows the finger from where it went down.
    dragStartPointer_ = v->InverseTransformPoint({data.pressPosition.x, data.pressPosition.y, 0.0f}).XY();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = content_.Get();
    const RectTransform* v = Viewport();
    if (!dragging_ || !c || !v) {
        return;
    }
    const Vector2 pointer = v->InverseTransformPoint({data.position.x, data.position.y, 0.0f}).XY();
    Vector2 delta = pointer - dragStartPointer_;
    if (!horizontal_) {
        delta.x = 0.0f;
    }
    if (!vertical_) {
        delta.y = 0.0f;
    }
    Engine::Rect content, view;
    // Only the sizes matter here, so the content need not be back at its start yet.
    if (Bounds(content, view)) {
        // A content that fits its viewport stays where it is on that axis.
        delta.x = content.width <= view.width ? 0.0f : delta.x;
        delta.y = content.height <= view.height ? 0.0f : delta.y;
    }
    // Back to the start, then by the whole drag, so that clamping never accumulates.
    c->SetAnchoredPosition(dragStartContent_);
    // The delta counts from the press: drags of 30 and then 50 leave the content 50 from its
    // start, not 80.
    MoveContent(delta);
    Clamp();
    ReportIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    ReportIfMoved();
}

void ScrollRect::OnCloned(const CloneMap& map) {
    // The copy constructor carries over the source's references, so both go through the clone map.
    content_.Reset(map.Remap(content_.Get()));
    viewport_.Reset(map.Remap(viewport_.Get()));
}

} // namespace Corvella::Engine::UI
