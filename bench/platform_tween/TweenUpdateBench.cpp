// Cost of one frame of the tween manager at its designed load.

#include "platform/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Corvella::Engine;

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

// 2500 endless yoyo tweens (so they stay running), advanced by one 60 fps frame per iteration.
void BM_UpdateRunningTweens(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    TweenManager manager;
    std::vector<Vec3> positions(count);
    for (std::size_t i = 0; i < count; ++i) {
        manager.To(positions[i], Vec3{1, 2, 3}, 1.0f + static_cast<float>(i % 7) * 0.1f)
            .SetEase(static_cast<Ease>(1 + i % 31))
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        manager.Update(1 / 60.0f, 1 / 60.0f);
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_UpdateRunningTweens)->Arg(2500);

// The same load as 2500 sequences of one tween and one callback each.
void BM_UpdateRunningSequences(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    TweenManager manager;
    std::vector<float> values(count);
    int calls = 0;
    for (std::size_t i = 0; i < count; ++i) {
        manager.CreateSequence()
            .Append(manager.To(values[i], 1.0f, 0.5f))
            .AppendCallback([&calls] { ++calls; })
            .SetLoops(-1);
    }
    for (auto _ : state) {
        manager.Update(1 / 60.0f, 1 / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_UpdateRunningSequences)->Arg(2500);

} // namespace
