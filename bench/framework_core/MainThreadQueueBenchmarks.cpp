#include "framework/core/Task.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Corvella;

// One coroutine that waits on a completion source: the completion posts its resumption to the main-thread
// queue and the pump resumes it.
void PostAndResume(benchmark::State& state) {
    MainThreadQueue queue;
    SynchronizationContextScope scope(&queue);
    auto waiter = [](Task<int> task) -> Task<int> { co_return co_await task + 1; };
    for (auto _ : state) {
        TaskCompletionSource<int> source;
        auto task = waiter(source.Task());
        source.SetResult(1);
        queue.Pump();
        benchmark::DoNotOptimize(task.Result());
    }
}
BENCHMARK(PostAndResume);

// The bare round trip: Yield posts the continuation and the pump resumes it.
void YieldThroughQueue(benchmark::State& state) {
    MainThreadQueue queue;
    SynchronizationContextScope scope(&queue);
    auto yielder = []() -> Task<> { co_await Task<>::Yield(); };
    for (auto _ : state) {
        auto task = yielder();
        queue.Pump();
        benchmark::DoNotOptimize(task.IsCompleted());
    }
}
BENCHMARK(YieldThroughQueue);

} // namespace
