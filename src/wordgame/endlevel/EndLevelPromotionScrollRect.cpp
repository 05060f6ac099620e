/*
 * Holds a scroll offset that either follows a drag or moves linearly to a target. Starting a drag
 * cancels the move in progress.
 */
#include "wordgame/endlevel/EndLevelPromotionScrollRect.h"

#include <algorithm>

namespace Corvella::Tillora {

void EndLevelPromotionScrollRect::SetHorizontalNormalizedPosition(float position) {
    // Stops a running move, which would otherwise overwrite the new offset at the next Update.
    scrollLeft_ = 0;
    positionOffset_ = std::clamp(position, 0.0f, 1.0f) * contentWidth_;
}

void EndLevelPromotionScrollRect::BeginDrag() {
    scrollLeft_ = 0;
    dragging_ = true;
    DragStarted.Raise();
}

void EndLevelPromotionScrollRect::DragTo(float offset) {
    if (dragging_) {
        positionOffset_ = offset;
    }
}

void EndLevelPromotionScrollRect::EndDrag() {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    DragEnded.Raise();
}

void EndLevelPromotionScrollRect::ScrollTo(float offset, float seconds) {
    scrollFrom_ = positionOffset_;
    scrollTarget_ = offset;
    scrollDuration_ = seconds;
    scrollLeft_ = seconds;
    // Without a duration the offset jumps, and Update returns before dividing by it.
    if (seconds <= 0) {
        positionOffset_ = offset;
    }
}

void EndLevelPromotionScrollRect::Update(float deltaTime) {
    if (scrollLeft_ <= 0 || dragging_) {
        return;
    }
    scrollLeft_ = std::max(0.0f, scrollLeft_ - deltaTime);
    // From 0 to 1000 over 0.5 s, 0.25 s in, t is 0.5 and the offset 500.
    const float t = 1.0f - scrollLeft_ / scrollDuration_;
    positionOffset_ = scrollFrom_ + (scrollTarget_ - scrollFrom_) * t;
}

} // namespace Corvella::Tillora
