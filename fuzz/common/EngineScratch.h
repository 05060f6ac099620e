#pragma once

// The options of an engine runtime for a fuzz target: a manual clock, a seeded random source and its folders
// under the process's scratch folder (header only: the targets that include it link the engine stand-in).

#include "FuzzSupport.h"

#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"

#include <filesystem>
#include <memory>

namespace Corvella::Fuzz {

inline Engine::EngineRuntimeOptions ScratchEngineOptions() {
    const std::filesystem::path folder = ScratchFolder();
    Engine::EngineRuntimeOptions options;
    options.clock = std::make_shared<ManualClock>();
    options.random = std::make_shared<SeededRandom>(7);
    options.persistentDataPath = folder / "data";
    options.temporaryCachePath = folder / "cache";
    options.streamingAssetsPath = folder / "shipped";
    return options;
}

} // namespace Corvella::Fuzz
