/*
 * Turns the mouse's held state into single presses by comparing it with the previous frame's,
 * while a finger renews the time for as long as it rests on the screen.
 */
#include "wordgame/game/TouchTimeTracker.h"

#include "platform/engine/Time.h"
#include "platform/ui/TouchInput.h"

namespace Corvella::Tillora {

void TouchTimeTracker::OnEnable() {
    LastTouchTime = static_cast<float>(Engine::Time::ScaledTime());
    // A button already held now is not taken for a new press in the next update.
    mouseWasPressed_ = Engine::UI::TouchInput::Mouse().pressed;
}

void TouchTimeTracker::Update() {
    const Engine::UI::MouseState& mouse = Engine::UI::TouchInput::Mouse();
    const bool mouseWentDown = mouse.present && mouse.pressed && !mouseWasPressed_;
    mouseWasPressed_ = mouse.pressed;
    if (Engine::UI::TouchInput::TouchCount() > 0 || mouseWentDown) {
        LastTouchTime = static_cast<float>(Engine::Time::ScaledTime());
    }
}

} // namespace Corvella::Tillora
