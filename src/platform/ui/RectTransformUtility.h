#pragma once

// Conversions between screen points and rectangles. Canvases render in screen space, so a screen point
// (pixels, origin at the bottom-left) is a world point.

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/RectTransform.h"

namespace Corvella::Engine::UI {

struct RectTransformUtility {
    // The screen point in the rectangle's local space (the pivot at the origin); false when the rectangle
    // is collapsed (a zero scale) so that no local point exists.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);
    static Vector2 WorldToScreenPoint(Vector3 world) { return world.XY(); }
};

} // namespace Corvella::Engine::UI
