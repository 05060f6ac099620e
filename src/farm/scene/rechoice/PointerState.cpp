/*
 * Answers from the touch list first and looks at the mouse when that list is empty, so a mouse
 * pressed during a touch adds nothing to the count.
 */
#include "farm/scene/rechoice/PointerState.h"

#include "platform/ui/TouchInput.h"

namespace Corvella::Tillora::Rechoice {

using Engine::UI::TouchInput;
using Engine::UI::TouchPhase;

std::int32_t PointerState::Count() {
    const auto& touches = TouchInput::Touches();
    if (!touches.empty()) {
        return static_cast<std::int32_t>(touches.size());
    }
    const auto& mouse = TouchInput::Mouse();
    return mouse.present && mouse.pressed ? 1 : 0;
}

bool PointerState::SingleJustBegan() {
    const auto& touches = TouchInput::Touches();
    if (!touches.empty()) {
        return touches.size() == 1 && touches.front().phase == TouchPhase::Began;
    }
    const auto& mouse = TouchInput::Mouse();
    // The mouse is read without a phase, so a held button answers true at each call; ask when the
    // press arrives.
    return mouse.present && mouse.pressed;
}

Engine::Vector2 PointerState::ScreenPosition() {
    const auto& touches = TouchInput::Touches();
    if (!touches.empty()) {
        return touches.front().position;
    }
    return TouchInput::Mouse().position;
}

} // namespace Corvella::Tillora::Rechoice
