#pragma once

// A horizontal scroll rectangle: the player's drag starts and ends raise DragStarted and DragEnded, and
// PositionOffset tells how far the content has scrolled from its start, in layout units. ScrollTo animates the
// offset towards a target; Update advances that animation. Main thread only.

#include "framework/core/Event.h"

namespace Corvella::Tillora {

class EndLevelPromotionScrollRect {
public:
    float PositionOffset() const noexcept { return positionOffset_; }
    void SetPositionOffset(float offset) { positionOffset_ = offset; }
    float ContentWidth() const noexcept { return contentWidth_; }
    void SetContentWidth(float width) { contentWidth_ = width; }

    // The normalised position: 0 at the start of the content, 1 at its end.
    void SetHorizontalNormalizedPosition(float position);

    // The player's drag.
    void BeginDrag();
    void DragTo(float offset);
    void EndDrag();
    bool Dragging() const noexcept { return dragging_; }

    // Moves the offset to `offset` over `seconds` (no snapping); a drag stops the move.
    void ScrollTo(float offset, float seconds);
    void Update(float deltaTime);
    bool Scrolling() const noexcept { return scrollLeft_ > 0; }
    float ScrollTarget() const noexcept { return scrollTarget_; }

    Event<> DragStarted;
    Event<> DragEnded;

private:
    float positionOffset_ = 0;
    float contentWidth_ = 0;
    bool dragging_ = false;
    float scrollFrom_ = 0;
    float scrollTarget_ = 0;
    float scrollDuration_ = 0;
    float scrollLeft_ = 0;
};

} // namespace Corvella::Tillora
