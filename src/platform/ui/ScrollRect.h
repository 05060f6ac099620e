#pragma once

// A scroll view: a content rectangle moved inside a viewport by dragging (clamped, no inertia) or through
// the normalized position. Normalized positions run from 0 to 1 on each axis: horizontally 0 shows the left
// end, vertically 0 shows the bottom end; the value is the distance from the content's minimum edge to the
// viewport's minimum edge divided by (content size - viewport size). A content that fits its viewport on an
// axis does not move on it (position 0). OnValueChanged reports every movement, also when a change of the
// content's size moved it.

#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIEvent.h"

namespace Corvella::Engine::UI {

class ScrollRect : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect&) = default;

    RectTransform* Content() const noexcept { return content_.Get(); }
    void SetContent(RectTransform* content) { content_.Reset(content); }
    // The viewport; its own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_.Reset(viewport); }
    bool Horizontal() const noexcept { return horizontal_; }
    void SetHorizontal(bool value) noexcept { horizontal_ = value; }
    bool Vertical() const noexcept { return vertical_; }
    void SetVertical(bool value) noexcept { vertical_ = value; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    // Sets one axis (0 horizontal, 1 vertical).
    void SetNormalizedPosition(float value, Axis axis);

    UIEvent<Vector2>& OnValueChanged() noexcept { return onValueChanged_; }
    bool IsDragging() const noexcept { return dragging_; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnCloned(const CloneMap& map) override;

protected:
    void LateUpdate() override;

private:
    // Content and viewport bounds in the viewport's local space.
    bool Bounds(Engine::Rect& content, Engine::Rect& view) const;
    void MoveContent(Vector2 viewportDelta);
    void Clamp();
    void ReportIfMoved();

    ObjectPtr<RectTransform> content_;
    ObjectPtr<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool dragging_ = false;
    Vector2 dragStartContent_{};
    Vector2 dragStartPointer_{};
    Vector2 lastReported_{-1.0f, -1.0f};
    UIEvent<Vector2> onValueChanged_;
};

} // namespace Corvella::Engine::UI
