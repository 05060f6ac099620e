#pragma once

// The pointer as a re-choice touch reads it from the engine's input: the touches, or else a pressed mouse
// counted as one touch (a hold in the window works with either). Main thread only.

#include "platform/engine/Vector2.h"

#include <cstdint>

namespace Corvella::Tillora::Rechoice {

struct PointerState {
    // The touches down, or 1 for a pressed mouse without touches.
    static std::int32_t Count();
    // Exactly one pointer, and it has just gone down (a touch in its first frame, or the pressed mouse whose
    // press brought the notice).
    static bool SingleJustBegan();
    // The first touch's screen position, else the mouse's.
    static Engine::Vector2 ScreenPosition();
};

} // namespace Corvella::Tillora::Rechoice
