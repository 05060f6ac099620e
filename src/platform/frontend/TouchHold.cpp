/*
 * Steps one touch through its phases with one SetTouches call a frame, so WriteFrame has to run
 * once a frame after Start.
 */
#include "platform/frontend/TouchHold.h"

#include "platform/ui/TouchInput.h"

namespace Corvella::Engine::Frontend {

using UI::TouchInput;
using UI::TouchPhase;

void TouchHold::Start(Vector2 at, float seconds) {
    at_ = at;
    left_ = seconds;
    phase_ = Phase::Begin;
}

void TouchHold::WriteFrame(float delta) {
    switch (phase_) {
    case Phase::Idle:
        return;
    case Phase::Begin:
        phase_ = Phase::Held;
        TouchInput::SetTouches({{0, at_, TouchPhase::Began}});
        return;
    case Phase::Held:
        // The frame that puts the finger down takes nothing off the time: a hold of 1.0 with
        // frames of 0.5 writes Began, Stationary twice, then Ended.
        left_ -= delta;
        if (left_ <= 0.0f) {
            phase_ = Phase::Lift;
        }
        TouchInput::SetTouches({{0, at_, TouchPhase::Stationary}});
        return;
    case Phase::Lift:
        phase_ = Phase::Lifted;
        TouchInput::SetTouches({{0, at_, TouchPhase::Ended}});
        return;
    case Phase::Lifted:
        phase_ = Phase::Idle;
        TouchInput::SetTouches({});
        return;
    }
}

} // namespace Corvella::Engine::Frontend
