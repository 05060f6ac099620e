// One hop through the thread pool: an item queued from outside runs on a worker, which tells the caller (the
// caller watches a flag, so only the pool's side of the hop is timed). "Chained" queues the next item the
// moment the previous one ran, as a chain of continuations does; "AfterAPause" queues it after the workers had
// 300 microseconds with nothing to do, as the start of a request queued after the previous request's round trip
// does (outside the timing; "AfterAPauseWhole" times the pause as well, 300 microseconds plus the hop, for a
// figure that owes nothing to pausing the timer). Beside it the raw primitive: the same hop to one dedicated thread
// that waits on a condition variable. "switches" counts the context switches of the process per hop (getrusage).

#include "framework/core/ThreadPool.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace Corvella;

double PoolHopSwitches() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_nvcsw + usage.ru_nivcsw);
}

void WaitForHopFlag(const std::atomic<bool>& flag) {
    while (!flag.load(std::memory_order_acquire)) {
    }
}

// Idles without sleeping (a sleep would count switches of its own).
void IdleWithoutSleeping(std::chrono::microseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
    }
}

void PoolHop(benchmark::State& state, std::chrono::microseconds pause, bool timePause = false) {
    ThreadPool pool(4);
    std::atomic<bool> ran{false};
    const double before = PoolHopSwitches();
    for (auto _ : state) {
        if (timePause) {
            IdleWithoutSleeping(pause);
        } else if (pause.count() > 0) {
            state.PauseTiming();
            IdleWithoutSleeping(pause);
            state.ResumeTiming();
        }
        ran.store(false, std::memory_order_relaxed);
        pool.Queue([&ran] { ran.store(true, std::memory_order_release); });
        WaitForHopFlag(ran);
    }
    state.counters["switches"] = (PoolHopSwitches() - before) / static_cast<double>(state.iterations());
}

void BM_PoolHopChained(benchmark::State& state) {
    PoolHop(state, std::chrono::microseconds{0});
}
BENCHMARK(BM_PoolHopChained)->UseRealTime();

void BM_PoolHopAfterAPause(benchmark::State& state) {
    PoolHop(state, std::chrono::microseconds{300});
}
BENCHMARK(BM_PoolHopAfterAPause)->UseRealTime();

void BM_PoolHopAfterAPauseWhole(benchmark::State& state) {
    PoolHop(state, std::chrono::microseconds{300}, true);
}
BENCHMARK(BM_PoolHopAfterAPauseWhole)->UseRealTime();

// The primitive: one thread parked on a condition variable, woken per hop.
void BM_ConditionVariableHop(benchmark::State& state) {
    std::mutex mutex;
    std::condition_variable wake;
    bool pending = false;
    bool stop = false;
    std::atomic<bool> ran{false};
    std::thread worker([&] {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return pending || stop; });
            if (stop) {
                return;
            }
            pending = false;
            ran.store(true, std::memory_order_release);
        }
    });
    const double before = PoolHopSwitches();
    for (auto _ : state) {
        ran.store(false, std::memory_order_relaxed);
        {
            std::lock_guard lock(mutex);
            pending = true;
        }
        wake.notify_one();
        WaitForHopFlag(ran);
    }
    state.counters["switches"] = (PoolHopSwitches() - before) / static_cast<double>(state.iterations());
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    wake.notify_one();
    worker.join();
}
BENCHMARK(BM_ConditionVariableHop)->UseRealTime();

} // namespace
