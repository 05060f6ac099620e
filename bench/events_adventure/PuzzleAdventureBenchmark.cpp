// The puzzle adventure's activation at a completed task, over twenty campaigns of which only the last applies and is
// current already, as every later task finds it (goal: under 20 µs).

#include "events/adventure/AdventureTestSupport.h"

#include "events/adventure/PuzzleAdventureActivation.h"

#include <benchmark/benchmark.h>

namespace Corvella::Tillora {
namespace {

void BM_ActivationOverTwentyCampaigns(benchmark::State& state) {
    Testing::AdventureWorld world;
    world.farm->lastTask["Venice"] = 3;
    world.farm->locations = {{"Venice/Square", 2}, {"Venice/Harbor", 4}, {"Venice/Palace", 6}};
    for (std::int32_t id = 1; id <= 20; ++id) {
        auto campaign = Testing::AdventureCampaign(id, 20);
        if (id < 20) {
            // Between Harbor and Palace: the player has not got there.
            campaign.pln = "Harbor";
            campaign.nln = "Palace";
        }
        world.records->adventure->c->push_back(campaign);
    }
    world.StartAdventure();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PuzzleAdventureActivation::TryActivate(world.adventure.get(), world.farm.get()));
    }
    if (!world.adventure->CurrentCampaign() || world.adventure->CurrentCampaign()->Id() != 20) {
        state.SkipWithError("the last campaign did not apply");
    }
}
BENCHMARK(BM_ActivationOverTwentyCampaigns);

} // namespace
} // namespace Corvella::Tillora
