#pragma once

// A delayed call on the application root: the action runs once after the given seconds of game time, as a
// frame routine of the root, whatever became of the object that asked for it. Without a root (or with an
// inactive one) nothing is scheduled and the answer is none. The wait cannot be reset; the routine ends with
// the root. An error thrown by the action is logged and goes no further.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

#include <functional>
#include <optional>

namespace Corvella::App {

struct CoroutinesUtil {
    // On the running application root (AM).
    static std::optional<Engine::Coroutine> CallAfter(float seconds, std::function<void()> action);
    // On the given host standing for the root; none for null.
    static std::optional<Engine::Coroutine> CallAfter(Engine::Behaviour* root, float seconds,
                                                      std::function<void()> action);
};

} // namespace Corvella::App
