// The feature composition on a root with the game's dormant features: from the trigger factory to the start
// of the collection's initialization (which yields before it initializes the first feature).

#include "app/root/AM.h"

#include "app/features/FeatureCompositionTestSupport.h"

#include <benchmark/benchmark.h>

namespace {

using Corvella::App::Testing::FeatureCompositionTest;

class CompositionRoot final : public FeatureCompositionTest {
public:
    void TestBody() override {}
};

void BM_FeatureComposition(benchmark::State& state) {
    CompositionRoot root;
    for (auto _ : state) {
        state.PauseTiming();
        root.NextStart();
        state.ResumeTiming();
        benchmark::DoNotOptimize(root.Compose());
    }
    state.counters["features"] = static_cast<double>(root.FeatureCount());
}
BENCHMARK(BM_FeatureComposition)->Unit(benchmark::kMillisecond);

} // namespace
