#pragma once

// Axis-generic access to a layout padding and to a scroll view's normalized position: axis 1 is vertical
// (top and bottom are the begin and end, left and right the sides), axis 0 horizontal (left and right, with
// top and bottom as the sides). Any other axis fails with "Unknown axis".

#include "platform/engine/Routine.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"

#include <cstdint>

namespace Corvella::Widgets {

struct RectOffsetExtensions {
    static void SetBegin(Engine::UI::RectOffset& padding, std::int32_t axis, std::int32_t value);
    static void AddToBegin(Engine::UI::RectOffset& padding, std::int32_t axis, std::int32_t value);
    static void SetEnd(Engine::UI::RectOffset& padding, std::int32_t axis, std::int32_t value);
    static void AddToEnd(Engine::UI::RectOffset& padding, std::int32_t axis, std::int32_t value);
    static void SetSideBegin(Engine::UI::RectOffset& padding, std::int32_t axis, std::int32_t value);
    static void SetSideEnd(Engine::UI::RectOffset& padding, std::int32_t axis, std::int32_t value);
    static void SetNormalizedPosition(Engine::UI::ScrollRect& scroll, float value, std::int32_t axis);
    static float GetNormalizedPosition(const Engine::UI::ScrollRect& scroll, std::int32_t axis);

    // A frame routine that moves the scroll view's normalized position on `axis` linearly from where it is to
    // `target` over `duration` seconds of game time, ending exactly on the target (at once for 0 or less).
    static Engine::Routine AnimateNormalizedPosition(Engine::ObjectPtr<Engine::UI::ScrollRect> scroll,
                                                     std::int32_t axis, float target, float duration);
};

} // namespace Corvella::Widgets
