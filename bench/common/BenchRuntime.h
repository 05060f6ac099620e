#pragma once

// What the benchmarks of the engine, screens and widgets share: runtime options with a manual clock, a seeded
// random source and folders of the benchmark's own under the temporary directory, and a canvas in screen
// pixels. Header-only: each benchmark links the engine already.

#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "platform/engine/EngineRuntimeOptions.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Corvella::Bench {

// Options for a benchmark's runtime; `name` names its folder ("tillora_bench_<name>").
inline Engine::EngineRuntimeOptions RuntimeOptions(const std::string& name) {
    Engine::EngineRuntimeOptions options;
    options.clock = std::make_shared<ManualClock>();
    options.random = std::make_shared<SeededRandom>(1);
    const auto base = std::filesystem::temp_directory_path() / ("tillora_bench_" + name);
    options.persistentDataPath = base / "data";
    options.temporaryCachePath = base / "cache";
    options.streamingAssetsPath = base / "shipped";
    return options;
}

} // namespace Corvella::Bench
