#pragma once

// Pointer notices to 2D colliders: once per frame (early, after the front end wrote the frame's input) it
// follows the pointer, the first touch or else the mouse, through the main camera to the nearest collider
// under it (see Collider2D: PointerDown, PointerUp, PointerExit). Install once per runtime; the pass ends with
// the returned subscription. Main thread only.

#include "framework/core/Event.h"
#include "platform/engine/Object.h"

namespace Corvella::Engine {

class Collider2D;
class EngineRuntime;

class ColliderPointerInput {
public:
    [[nodiscard]] static EventSubscription Install(EngineRuntime& runtime);

    // One pass over the current input (what the installed frame system runs).
    void Step();

private:
    ObjectPtr<Collider2D> over_;
    ObjectPtr<Collider2D> pressed_;
    bool wasDown_ = false;
};

} // namespace Corvella::Engine
