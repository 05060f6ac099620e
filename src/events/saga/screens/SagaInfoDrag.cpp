/*
 * Turns a finished drag into one of four directions and raises it to the subscribers.
 */
#include "events/saga/screens/SagaInfoDrag.h"

#include <cmath>

namespace Corvella::Tillora {

DraggedDirection SagaInfoDrag::DirectionOf(Engine::Vector2 press, Engine::Vector2 release) {
    const Engine::Vector2 way = release - press;
    const float length = way.Magnitude();
    const Engine::Vector2 v = length < 0.00001F ? Engine::Vector2::Zero() : way / length;
    // Press (0, 0) to release (30, -40) gives (0.6, -0.8), so Down. An exact diagonal counts as
    // vertical, and a zero way ends as Down.
    if (std::fabs(v.x) > std::fabs(v.y)) {
        return v.x > 0 ? DraggedDirection::Right : DraggedDirection::Left;
    }
    return v.y > 0 ? DraggedDirection::Up : DraggedDirection::Down;
}

void SagaInfoDrag::OnEndDrag(Engine::UI::PointerEventData& data) {
    dragged_.Raise(DirectionOf(data.pressPosition, data.position));
}

} // namespace Corvella::Tillora
