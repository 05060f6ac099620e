#pragma once

// The engine's fixed time step: a fixed-update phase that runs its systems once for every whole step of game
// time (FixedDeltaTime, 0.02 s by default) that has built up, at the start of each frame (before the
// behaviours' Start and Update). At most MaxStepsPerFrame steps run in one frame; game time beyond that is
// dropped, so a long frame does not snowball. Installed once per runtime (the tween driver installs it);
// main thread only.

#include "framework/core/Event.h"
#include "platform/engine/EngineRuntime.h"

#include <cstdint>
#include <functional>

namespace Corvella::Engine {

class FixedTimeStep {
public:
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    static constexpr std::int32_t MaxStepsPerFrame = 8;

    // Starts the phase on `runtime` (replacing an earlier installation).
    static void Install(EngineRuntime& runtime);
    static void Uninstall();
    static bool IsInstalled() noexcept;

    // Time.fixedDeltaTime: the step in game seconds; values of 0 or less are ignored.
    static float FixedDeltaTime() noexcept;
    static void SetFixedDeltaTime(float seconds) noexcept;
    // Steps run since the installation.
    static std::int64_t StepCount() noexcept;

    // A callback run at every fixed step while the subscription lives. InvalidOperationException when the
    // phase is not installed.
    [[nodiscard]] static EventSubscription AddFixedSystem(std::function<void()> callback);
};

} // namespace Corvella::Engine
