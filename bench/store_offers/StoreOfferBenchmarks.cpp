// The store offers' periodic pass, with its goal: the feature's update (every 100 ms) over 20 running offers, none
// of them ending, under 5 us.

#include "tests/store/offers/StoreOfferWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;

void BM_StoreOfferUpdateOverTwentyRunningOffers(benchmark::State& state) {
    Tillora::Testing::StoreOfferWorld world;
    std::vector<Tillora::Testing::OfferRecord> offers;
    for (int id = 1; id <= 20; ++id) {
        offers.push_back({.id = id, .d = 864000});
    }
    world.Configure(offers);
    const auto feature = world.Start();
    for (int id = 1; id <= 20; ++id) {
        world.Trigger(*feature, "CLOSE_PP");
    }
    if (feature->ActiveOffers().size() != 20) {
        state.SkipWithError("the offers did not start");
        return;
    }
    for (auto _ : state) {
        world.Advance(std::chrono::milliseconds(101));
        feature->Update();
    }
    benchmark::DoNotOptimize(feature->ActiveOffers().size());
}
BENCHMARK(BM_StoreOfferUpdateOverTwentyRunningOffers);

} // namespace
