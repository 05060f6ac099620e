// The placement collection's frame step with 50 registered placements, initialized and with nothing due
// (goal: well under 10 us), and the busy test the idle states make every frame; beside a bare scan of 50
// idle flags, the least a frame step can cost.

#include "placements/PlacementCollection.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

using namespace Corvella::Tillora;

std::unique_ptr<PlacementCollection> IdleCollection() {
    auto placements = std::make_unique<PlacementCollection>();
    for (int i = 0; i < 50; ++i) {
        (*placements)["Placement" + std::to_string(i)]->AddListener([](IUiActionQueue&, PlacementArgs&) {});
    }
    placements->Invoke("Placement0");
    return placements;
}

void BM_PlacementCollection_IdleFrameStep(benchmark::State& state) {
    auto placements = IdleCollection();
    for (auto _ : state) {
        placements->Update();
    }
    state.counters["busy"] = placements->IsBusy() ? 1 : 0;
}
BENCHMARK(BM_PlacementCollection_IdleFrameStep);

void BM_PlacementCollection_IsBusy(benchmark::State& state) {
    auto placements = IdleCollection();
    for (auto _ : state) {
        benchmark::DoNotOptimize(placements->IsBusy());
    }
}
BENCHMARK(BM_PlacementCollection_IsBusy);

void BM_Raw_ScanOfFiftyIdleFlags(benchmark::State& state) {
    std::array<bool, 50> due{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(due.data());
        int count = 0;
        for (const bool flag : due) {
            count += flag ? 1 : 0;
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_Raw_ScanOfFiftyIdleFlags);

} // namespace
