#pragma once

// A finger typed onto the screen and held there, written frame by frame into the engine's touch input (for a
// screen that reads touches rather than UI pointer events, as the farm's objects do): Began in the first frame,
// Stationary while the hold lasts and through the frame that completes it, Ended in the next one, then no
// finger. The frame that completes the hold is still a held one so that a screen counting the press in its
// own updates sees all of it, however long that frame lasts. Main thread only.

#include "platform/engine/Vector2.h"

namespace Corvella::Engine::Frontend {

class TouchHold {
public:
    // Starts a hold of `seconds` of frame time at `at` (screen pixels); replaces one still running.
    void Start(Vector2 at, float seconds);
    // True from Start until the frame after the lift.
    bool Active() const { return phase_ != Phase::Idle; }
    // Writes this frame's touches; `delta`: the frame's time in seconds. Does nothing while no hold runs.
    void WriteFrame(float delta);

private:
    enum class Phase { Idle, Begin, Held, Lift, Lifted };
    Phase phase_ = Phase::Idle;
    Vector2 at_{};
    float left_ = 0.0f;
};

} // namespace Corvella::Engine::Frontend
