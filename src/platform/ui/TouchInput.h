#pragma once

// The device's pointer input of the current frame, as the engine's input reads it: the touches (finger id,
// screen position in pixels from the bottom-left, phase, kind) and the mouse. The front end (or a test)
// writes it before the frame; input modules read it during the frame. Main thread only.

#include "platform/engine/Vector2.h"

#include <cstdint>
#include <vector>

namespace Corvella::Engine::UI {

enum class TouchPhase : std::int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
enum class TouchType : std::int32_t { Direct = 0, Indirect = 1, Stylus = 2 };

struct Touch {
    std::int32_t fingerId = 0;
    Vector2 position{};
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    // How far the touch moved since the last frame, in pixels.
    Vector2 deltaPosition{};
};

struct MouseState {
    bool present = false;
    Vector2 position{};
    bool pressed = false;
    // The scroll wheel's movement this frame, in notches (positive: away from the player).
    float scrollDelta = 0.0f;
};

class TouchInput {
public:
    static const std::vector<Touch>& Touches();
    static void SetTouches(std::vector<Touch> touches);
    static std::int32_t TouchCount() { return static_cast<std::int32_t>(Touches().size()); }
    // A finger is on the screen or the mouse button is held.
    static bool IsPressed() { return TouchCount() > 0 || Mouse().pressed; }
    static const MouseState& Mouse();
    static void SetMouse(MouseState mouse);
    // The mouse scroll-wheel axis of this frame (0 without a mouse).
    static float MouseScrollDelta() { return Mouse().present ? Mouse().scrollDelta : 0.0f; }
    // No touches, no mouse.
    static void Reset();
};

} // namespace Corvella::Engine::UI
