#pragma once

// The measured part of a "BackToLobby" benchmark: one invocation until the queue holds its actions, the queue
// reset after each run; the last count of queued actions is reported.

#include "placements/PlacementCollection.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace Corvella::App {

inline void MeasureBackToLobby(benchmark::State& state, Tillora::PlacementCollection& placements) {
    std::int32_t queued = 0;
    for (auto _ : state) {
        placements.Invoke("BackToLobby");
        queued = placements.DefaultQueue()->Count();
        benchmark::DoNotOptimize(queued);
        placements.Reset();
    }
    state.counters["queued"] = queued;
}

} // namespace Corvella::App
