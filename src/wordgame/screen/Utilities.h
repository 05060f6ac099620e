#pragma once

// Small helpers of the level screen: the cubic eases of its tweens and the canvas an element is drawn on.

#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

namespace Corvella::Lexiweave {

struct Utilities {
    // t cubed.
    static constexpr float EaseIn(float t) noexcept { return t * t * t; }
    // 1 - (1 - t) cubed.
    static constexpr float EaseOut(float t) noexcept {
        const float u = 1 - t;
        return 1 - u * u * u;
    }
    // The first canvas on the element or above it; null when there is none (or no element).
    static Engine::UI::Canvas* GetCanvas(const Engine::Transform* placement);
};

} // namespace Corvella::Lexiweave
