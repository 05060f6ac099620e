// The puzzle adventure's activation at a completed task, over twenty campaigns of which only the last applies and is
// current already, as every later task finds it (goal: under 20 µs); and the main popup's per-frame video state of its
// three offered pieces (goal: under 1 µs).

#include "events/adventure/AdventureTestSupport.h"

#include "events/adventure/PuzzleAdventureActivation.h"
#include "events/adventure/PuzzleAdventureBoard.h"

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

void BM_VideoStateOfThreeOfferedPieces(benchmark::State& state) {
    auto record = Testing::AdventureCampaign(1, 6);
    for (auto& piece : *record.ps) {
        piece.ap = 3;
    }
    PuzzleAdventureCampaign campaign(record);
    PuzzlePaletteModel palette(PuzzlePalleteType::Grid2x3);
    palette.Initialize(campaign.Pieces());
    PuzzleOfferedRow row;
    row.Fill(palette);
    const std::string freeText = "FREE";
    const std::string loadingText = "Loading...";
    bool ready = false;
    for (auto _ : state) {
        for (std::size_t slot = 0; slot < PuzzleOfferedRow::Slots; ++slot) {
            benchmark::DoNotOptimize(PuzzleVideoState::Of(*row.Slot(slot), ready, 10, freeText, loadingText));
        }
        ready = !ready;
    }
}
BENCHMARK(BM_VideoStateOfThreeOfferedPieces);

} // namespace
} // namespace Corvella::Tillora
