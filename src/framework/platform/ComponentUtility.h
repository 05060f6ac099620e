#pragma once

// Short delayed actions run by a routine of an engine component.

#include "platform/engine/Behaviour.h"

#include <functional>

namespace Corvella {

struct ComponentUtility {
    // Calls `callback` after `delaySeconds` of game time (a delay of 0 or less: on the next frame, never in
    // the current one). The routine belongs to `component`: it ends without calling back when the
    // component's object is deactivated or destroyed first. An error of the callback goes to the console.
    // The returned handle stops it early (Behaviour::StopCoroutine).
    static Engine::Coroutine DelayedCall(Engine::Behaviour& component, float delaySeconds,
                                         std::function<void()> callback);

private:
    static Engine::Routine DelayedCallEnum(float delaySeconds, std::function<void()> callback);
};

} // namespace Corvella
