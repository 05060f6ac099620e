#pragma once

#include <cstdint>

namespace Corvella::Engine {

// Points of a frame at which registered frame systems run (EngineRuntime::AddFrameSystem):
//   posted main-thread callbacks -> EarlyUpdate -> Start -> Update -> Update systems -> routines
//   -> LateUpdate -> LateUpdate systems -> end-of-frame destroys and scene loads -> EndOfFrame systems
enum class FramePhase : std::int32_t { EarlyUpdate = 0, Update = 1, LateUpdate = 2, EndOfFrame = 3 };

} // namespace Corvella::Engine
