/*
 * Holds one process-wide input state, created on first use, behind static accessors. Setters
 * replace the touches or the mouse whole, so a list reference from Touches shows the new contents
 * after the next SetTouches.
 */
#include "platform/ui/TouchInput.h"

#include <utility>

namespace Corvella::Engine::UI {
namespace {
struct State {
    std::vector<Touch> touches;
    MouseState mouse;
};
State& Current() {
    static State state;
    return state;
}
} // namespace

const std::vector<Touch>& TouchInput::Touches() {
    return Current().touches;
}

void TouchInput::SetTouches(std::vector<Touch> touches) {
    Current().touches = std::move(touches);
}

const MouseState& TouchInput::Mouse() {
    return Current().mouse;
}

void TouchInput::SetMouse(MouseState mouse) {
    Current().mouse = mouse;
}

void TouchInput::Reset() {
    Current() = State{};
}

} // namespace Corvella::Engine::UI
