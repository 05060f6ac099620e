// One frame of the update dispatcher with a settled table of subscriptions (every frame calls each one).
// "allocs/frame" counts the heap allocations made while the frames ran.

#include "framework/app/UpdateDispatcher.h"
#include "framework/core/Clock.h"

#include "framework/core/ReplacedAllocator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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
    const Corvella::Testing::Allocations::CountingScope counting;
    for (auto _ : state) {
        dispatcher.Update();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["allocs/frame"] =
        static_cast<double>(counting.Allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DispatcherFrame)->Arg(100)->Arg(10'000);

} // namespace
