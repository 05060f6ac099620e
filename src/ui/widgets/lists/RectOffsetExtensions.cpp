/*
 * Maps a numeric axis onto the fields of a padding and onto a scroll view's position. The padding
 * functions share one selector that returns a reference to the chosen field, so they differ only
 * in the pair of fields they pass and in whether they assign or add. The scroll functions
 * translate the axis to the engine's enum, and the animation routine uses that getter once and
 * that setter on every frame.
 */
#include "ui/widgets/lists/RectOffsetExtensions.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/Time.h"
#include "ui/widgets/lists/ScrollingJumpMethod.h"

#include <algorithm>

namespace Corvella::Widgets {
namespace {

// The order of the last two arguments decides which field is written: SetEnd passes bottom, then
// right, so axis 0 yields right. An unknown axis throws before the caller assigns, leaving the
// padding unchanged.
std::int32_t& Pick(Engine::UI::RectOffset& padding, std::int32_t axis, std::int32_t& vertical,
                   std::int32_t& horizontal) {
    (void)padding;
    if (axis == 1) {
        return vertical;
    }
    if (axis == 0) {
        return horizontal;
    }
    throw ArgumentException("Unknown axis");
}

Engine::UI::Axis ToAxis(std::int32_t axis) {
    if (axis == 1) {
        return Engine::UI::Axis::Vertical;
    }
    if (axis == 0) {
        return Engine::UI::Axis::Horizontal;
    }
    throw ArgumentException("Unknown axis");
}

} // namespace

const char* ToString(ScrollingJumpMethod method) noexcept {
    switch (method) {
    case ScrollingJumpMethod::OnScreen:
        return "OnScreen";
    case ScrollingJumpMethod::Center:
        return "Center";
    case ScrollingJumpMethod::FirstInView:
        return "FirstInView";
    }
    return "Unknown";
}

void RectOffsetExtensions::SetBegin(Engine::UI::RectOffset& p, std::int32_t axis, std::int32_t value) {
    Pick(p, axis, p.top, p.left) = value;
}

void RectOffsetExtensions::AddToBegin(Engine::UI::RectOffset& p, std::int32_t axis, std::int32_t value) {
    Pick(p, axis, p.top, p.left) += value;
}

void RectOffsetExtensions::SetEnd(Engine::UI::RectOffset& p, std::int32_t axis, std::int32_t value) {
    Pick(p, axis, p.bottom, p.right) = value;
}

void RectOffsetExtensions::AddToEnd(Engine::UI::RectOffset& p, std::int32_t axis, std::int32_t value) {
    Pick(p, axis, p.bottom, p.right) += value;
}

// The side functions pass the pair swapped, so axis 1 reaches left here, not top.
void RectOffsetExtensions::SetSideBegin(Engine::UI::RectOffset& p, std::int32_t axis, std::int32_t value) {
    Pick(p, axis, p.left, p.top) = value;
}

void RectOffsetExtensions::SetSideEnd(Engine::UI::RectOffset& p, std::int32_t axis, std::int32_t value) {
    Pick(p, axis, p.right, p.bottom) = value;
}

void RectOffsetExtensions::SetNormalizedPosition(Engine::UI::ScrollRect& scroll, float value, std::int32_t axis) {
    scroll.SetNormalizedPosition(value, ToAxis(axis));
}

float RectOffsetExtensions::GetNormalizedPosition(const Engine::UI::ScrollRect& scroll, std::int32_t axis) {
    const Engine::Vector2 position = scroll.NormalizedPosition();
    return ToAxis(axis) == Engine::UI::Axis::Vertical ? position.y : position.x;
}

Engine::Routine RectOffsetExtensions::AnimateNormalizedPosition(Engine::ObjectPtr<Engine::UI::ScrollRect> scroll,
                                                                std::int32_t axis, float target, float duration) {
    if (!scroll) {
        co_return;
    }
    // Sampled once, so each later step is computed from this fixed start and overwrites other
    // movement on the axis.
    const float start = GetNormalizedPosition(*scroll, axis);
    float elapsed = 0;
    for (;;) {
        // Looked up again after every wait, since the view may be destroyed while the routine is
        // suspended.
        Engine::UI::ScrollRect* view = scroll.Get();
        if (view == nullptr) {
            co_return;
        }
        // Testing this first keeps a zero duration away from the division below.
        if (elapsed >= duration) {
            SetNormalizedPosition(*view, target, axis);
            co_return;
        }
        elapsed += Engine::Time::DeltaTime();
        // The clamp stops a long frame from overshooting. From 0.2 to 1.0 over 2 seconds, 0.5
        // elapsed gives t = 0.25 and position 0.4.
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        SetNormalizedPosition(*view, start + (target - start) * t, axis);
        {
            Engine::NextFrame wait{};
            co_await wait;
        }
    }
}

} // namespace Corvella::Widgets
