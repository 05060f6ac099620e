/*
 * Converts or tests screen points against a rectangle, using them directly as world points.
 */
#include "platform/ui/RectTransformUtility.h"

namespace Corvella::Engine::UI {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              Vector2& local) {
    const Vector3 scale = rect.LossyScale();
    // A zero scale cannot be inverted, so no local point exists.
    if (scale.x == 0.0f || scale.y == 0.0f) {
        local = {};
        return false;
    }
    local = rect.InverseTransformPoint({screen.x, screen.y, 0.0f}).XY();
    // Also reached for points outside the rectangle.
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    return rect.ContainsWorldPoint(screen);
}

} // namespace Corvella::Engine::UI
