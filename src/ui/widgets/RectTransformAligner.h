#pragma once

// Pins a rectangle's anchors to one of nine points of its parent and zeroes its offsets.

#include "platform/ui/RectTransform.h"

#include <cstdint>

namespace Corvella::Widgets {

struct RectTransformAligner {
    enum class AnchorPosition : std::int32_t {
        None = 0,
        TopLeft = 1,
        TopCenter = 2,
        TopRight = 3,
        MiddleLeft = 4,
        MiddleCenter = 5,
        MiddleRight = 6,
        BottomLeft = 7,
        BottomCenter = 8,
        BottomRight = 9
    };

    // None does nothing; a value outside the enumeration only zeroes the offsets.
    static void SetAnchor(Engine::UI::RectTransform& rect, AnchorPosition anchorPosition);
};

} // namespace Corvella::Widgets
