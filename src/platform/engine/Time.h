#pragma once

// Frame time of the current runtime. Scaled values follow the time scale; unscaled ones do not; real time
// comes from the runtime's injected clock.

#include "platform/engine/EngineRuntime.h"

namespace Corvella::Engine {

struct Time {
    static std::int64_t FrameCount() { return EngineRuntime::Require().FrameCount(); }
    // Game time in seconds since start-up (sum of the scaled frame deltas).
    static double ScaledTime() { return EngineRuntime::Require().ScaledTime(); }
    static double UnscaledTime() { return EngineRuntime::Require().UnscaledTime(); }
    static float DeltaTime() { return EngineRuntime::Require().DeltaTime(); }
    static float UnscaledDeltaTime() { return EngineRuntime::Require().UnscaledDeltaTime(); }
    static float TimeScale() { return EngineRuntime::Require().TimeScale(); }
    static void SetTimeScale(float scale) { EngineRuntime::Require().SetTimeScale(scale); }
    static double RealtimeSinceStartup() { return EngineRuntime::Require().RealtimeSinceStartup(); }
};

} // namespace Corvella::Engine
