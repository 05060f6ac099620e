// Awaiting a task that completes later, on the thread that completes it (no context): the cost of one
// coroutine waiting on one completion source, and of the same wait through WithCancellation with a live token,
// beside the raw primitive, a bare coroutine suspended and resumed by hand. Each iteration makes its completion
// source and its awaiting coroutine, so "allocs" (heap allocations per iteration, on this thread) counts
// everything a wait of the game pays: the coroutine's frame, the task states and what the wait itself adds.

#include "../common/AllocationCounter.h"

#include "framework/core/Task.h"
#include "framework/core/TaskExtensions.h"

#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstdint>

namespace {

using namespace Corvella;

void CountAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs"] = static_cast<double>(Bench::ThreadAllocationCount() - before) /
                               static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

Task<int> AddOne(Task<int> task) {
    co_return co_await task.ConfigureAwait(false) + 1;
}

void BM_AwaitPendingTask(benchmark::State& state) {
    const auto before = Bench::ThreadAllocationCount();
    int value = 0;
    for (auto _ : state) {
        TaskCompletionSource<int> source;
        auto task = AddOne(source.Task());
        source.SetResult(value);
        value = task.Result();
    }
    benchmark::DoNotOptimize(value);
    CountAllocations(state, before);
}
BENCHMARK(BM_AwaitPendingTask);

void BM_AwaitWithCancellation(benchmark::State& state) {
    CancellationTokenSource live;
    const auto token = live.Token();
    const auto before = Bench::ThreadAllocationCount();
    int value = 0;
    for (auto _ : state) {
        TaskCompletionSource<int> source;
        auto task = AddOne(TaskExtensions::WithCancellation(source.Task(), token));
        source.SetResult(value);
        value = task.Result();
    }
    benchmark::DoNotOptimize(value);
    CountAllocations(state, before);
}
BENCHMARK(BM_AwaitWithCancellation);

// The primitive: a coroutine with nothing but its frame, suspended once and resumed by its handle.
struct BareCoroutine {
    struct promise_type {
        BareCoroutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept {}
    };
    std::coroutine_handle<promise_type> handle;
};

struct ParkedHandle {
    std::coroutine_handle<> handle;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept { handle = h; }
    void await_resume() const noexcept {}
};

BareCoroutine AddOneBare(ParkedHandle& parked, const int& input, int& output) {
    co_await parked;
    output = input + 1;
}

void BM_Raw_CoroutineResumedByHand(benchmark::State& state) {
    const auto before = Bench::ThreadAllocationCount();
    int value = 0;
    for (auto _ : state) {
        ParkedHandle parked;
        int input = value;
        AddOneBare(parked, input, value);
        parked.handle.resume(); // runs to the end, which frees the frame
    }
    benchmark::DoNotOptimize(value);
    CountAllocations(state, before);
}
BENCHMARK(BM_Raw_CoroutineResumedByHand);

} // namespace
