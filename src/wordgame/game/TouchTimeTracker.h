#pragma once

// The time of the player's last touch on the level screen (a scene component): set when the component becomes
// active and on every frame with a touch on the screen or with the primary mouse button going down. The
// in-level flying gift waits until more than 2 s have passed since then.

#include "platform/engine/Behaviour.h"

namespace Corvella::Tillora {

class TouchTimeTracker : public Engine::Behaviour {
public:
    // Seconds of engine (scaled) time.
    float LastTouchTime = 0;

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool mouseWasPressed_ = false;
};

} // namespace Corvella::Tillora
