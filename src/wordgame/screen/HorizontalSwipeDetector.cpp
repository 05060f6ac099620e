/*
 * Reduces a finished drag to one of four directions and raises an event for the sideways two.
 */
#include "wordgame/screen/HorizontalSwipeDetector.h"

#include <cmath>

namespace Corvella::Tillora::Presentation {

HorizontalSwipeDetector::Direction HorizontalSwipeDetector::GetDirection(Engine::Vector2 delta) {
    const float length = delta.Magnitude();
    // A tiny drag becomes the zero vector instead of being divided by almost nothing; both
    // comparisons below then fail, so it reads as Down and raises no event.
    const Engine::Vector2 v = length < 0.00001f ? Engine::Vector2::Zero() : delta / length;
    if (std::fabs(v.x) > std::fabs(v.y)) {
        return v.x > 0 ? Direction::Right : Direction::Left;
    }
    return v.y > 0 ? Direction::Up : Direction::Down;
}

void HorizontalSwipeDetector::OnEndDrag(Engine::UI::PointerEventData& data) {
    const Direction direction = GetDirection(data.position - data.pressPosition);
    if (direction == Direction::Left) {
        swipedLeft_.Raise(this, SwipeEventArgs{});
    } else if (direction == Direction::Right) {
        swipedRight_.Raise(this, SwipeEventArgs{});
    }
}

} // namespace Corvella::Tillora::Presentation
