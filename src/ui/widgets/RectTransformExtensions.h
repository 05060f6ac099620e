#pragma once

// Anchor presets and edge offsets of UI rectangles (used by the tutorial popups).

#include "platform/ui/RectTransform.h"

#include <cstdint>

namespace Corvella::Widgets {

namespace RectTransformExtentions {
enum class AnchorPresets : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottonCenter = 7,
    BottomRight = 8,
    BottomStretch = 9,
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16
};
} // namespace RectTransformExtentions

struct RectTransformExtensions {
    // Moves the rectangle to (offsetX, offsetY), then sets the preset's anchors (BottomStretch keeps them).
    static void SetAnchor(Engine::UI::RectTransform& source, RectTransformExtentions::AnchorPresets allign,
                          float offsetX = 0, float offsetY = 0);
    static void SetLeft(Engine::UI::RectTransform& rt, float left);
    static void SetRight(Engine::UI::RectTransform& rt, float right);
    static void SetTop(Engine::UI::RectTransform& rt, float top);
};

} // namespace Corvella::Widgets
