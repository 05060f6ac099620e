// One frame of the update dispatcher with a settled table of subscriptions (every frame calls each one).
// "allocs/frame" counts the heap allocations made while the frames ran.

#include "framework/app/UpdateDispatcher.h"
#include "framework/core/Clock.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {
std::atomic<long> allocations{0};
}

// The replaced allocation functions pair malloc with free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

class Counter final : public Corvella::IUpdatable {
public:
    void Update() override { benchmark::DoNotOptimize(++count_); }

private:
    long count_ = 0;
};

void BM_DispatcherFrame(benchmark::State& state) {
    auto clock = std::make_shared<Corvella::ManualClock>();
    Corvella::UpdateDispatcher dispatcher(clock);
    auto counter = std::make_shared<Counter>();
    std::vector<std::shared_ptr<Corvella::IDisposable>> subscriptions;
    for (int i = 0; i < state.range(0); ++i) {
        subscriptions.push_back(dispatcher.Subscribe(counter, std::chrono::nanoseconds::zero()));
    }
    dispatcher.Update(); // applies the pending subscriptions
    const long before = allocations.load();
    for (auto _ : state) {
        dispatcher.Update();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DispatcherFrame)->Arg(100)->Arg(10'000);

} // namespace
