// The chase level's bar on one collected bee (goal: under 20 µs): the fill set from the old to the new count,
// the frame that ends the fill and re-checks every milestone's claimed look, beside the same frame with nothing to
// update. The bar holds the shipped campaign's two milestones and a third in between.

#include "common/ScreenScene.h"
#include "platform/engine/EngineRuntime.h"
#include "wordgame/dailychase/DailyChaseLevelProgress.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Presentation;

constexpr std::int32_t BenchBees = 15;

struct BarScene : Bench::ScreenScene {
    BarScene() : ScreenScene("events_dailychase", 1000, 2000) {
        bar = DailyChaseLevelProgressView::Create(*canvas);
        bar->PlaceMilestones({{.percentage = 25, .reward = {SkuItem(1, 20)}},
                              {.percentage = 50, .reward = {SkuItem(1, 50)}},
                              {.percentage = 100, .reward = {SkuItem(1, 150), SkuItem(7, 1)}}});
        runtime->RunFrame(0.1f);
    }
    DailyChaseLevelProgressView* bar = nullptr;
};

void BM_BarUpdateForOneBee(benchmark::State& state) {
    BarScene scene;
    std::int32_t collected = 0;
    for (auto _ : state) {
        const std::int32_t next = collected + 1;
        scene.bar->SetupProgressStateAnimated(BenchBees, collected, next, 0.0f);
        // One frame longer than the fill: it ends and the milestones take their look.
        scene.runtime->RunFrame(DailyChaseLevelProgressView::FillSeconds + 0.01f);
        collected = next == BenchBees ? 0 : next;
    }
    benchmark::DoNotOptimize(scene.bar->SliderValue());
}
BENCHMARK(BM_BarUpdateForOneBee);

void BM_BarFrameWithNothingToUpdate(benchmark::State& state) {
    BarScene scene;
    for (auto _ : state) {
        scene.runtime->RunFrame(DailyChaseLevelProgressView::FillSeconds + 0.01f);
    }
    benchmark::DoNotOptimize(scene.bar->SliderValue());
}
BENCHMARK(BM_BarFrameWithNothingToUpdate);

} // namespace
