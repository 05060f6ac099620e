#pragma once

// The tween manager of the running engine: installed once at start-up, advanced by every frame's Update
// phase (after the behaviours' Update) with Time's delta and unscaled delta, so tweens on unscaled time run on
// while the time scale is 0. Main thread only.

#include "platform/engine/EngineRuntime.h"
#include "platform/tween/TweenManager.h"

namespace Corvella::Engine {

class EngineTweens {
public:
    // Makes the manager for `runtime` (replacing an earlier one) and returns it.
    static TweenManager& Install(EngineRuntime& runtime, TweenCapacities capacities = {});
    // Stops advancing and drops the manager; its tweens are killed without callbacks.
    static void Uninstall();
    static bool IsInstalled() noexcept;
    // The installed manager; InvalidOperationException when none is installed.
    static TweenManager& Manager();
    // The tweens of the fixed-update kind: advanced by every fixed step of the engine (FixedTimeStep, which
    // Install starts and Uninstall stops) by the fixed step, instead of by the frame.
    static TweenManager& FixedManager();
};

} // namespace Corvella::Engine
