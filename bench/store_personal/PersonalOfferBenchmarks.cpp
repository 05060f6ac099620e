// The personal offers' selection, with its goal: the offer for a trigger among 50 configured offers of that trigger
// in one group, the first of them current and not due again (each candidate meets the current offer), under 20 us;
// and the same among 50 offers in 50 groups, all current.

#include "tests/store/features/PersonalOfferWorld.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;

void RunSelection(benchmark::State& state, bool groupPerOffer) {
    Testing::PersonalOfferWorld world;
    std::vector<Testing::PersonalOfferDef> offers;
    for (int id = 1; id <= 50; ++id) {
        offers.push_back({.id = id, .gid = groupPerOffer ? id : 0, .ppo = 1 + id % 3, .tt = 60 * 24 * 365});
    }
    world.Configure(offers);
    const auto feature = world.Start();
    // The current offers, shown once after the fetch: later events are not due.
    while (world.Ask(PersonalOfferTrigger::OutOfCoins) != 0) {
    }
    if (feature->States().empty()) {
        state.SkipWithError("no offer started");
        return;
    }
    const auto funnel = Funnel::Create("bench", "out_of_coins", "po");
    std::int64_t calls = 0;
    for (auto _ : state) {
        PersonalOfferFeature::OfferPtr offer;
        benchmark::DoNotOptimize(feature->TryGetOffer(PersonalOfferTrigger::OutOfCoins, funnel, offer));
        // The fixture's recorder keeps every log line: emptied now and then, outside the timing.
        if (++calls % 1000 == 0) {
            state.PauseTiming();
            world.logs->Clear();
            state.ResumeTiming();
        }
    }
}

void BM_PersonalOfferSelectionAmongFiftyOffersOfOneGroup(benchmark::State& state) {
    RunSelection(state, false);
}
BENCHMARK(BM_PersonalOfferSelectionAmongFiftyOffersOfOneGroup);

void BM_PersonalOfferSelectionAmongFiftyCurrentGroups(benchmark::State& state) {
    RunSelection(state, true);
}
BENCHMARK(BM_PersonalOfferSelectionAmongFiftyCurrentGroups);

} // namespace
