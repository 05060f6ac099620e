// The booster purchases' choice a booster button asks for each time it is tapped with none left: TryGetCampaign
// over 20 campaigns, every one active, half of them for the asked booster (goal: under 5 us).

#include "store/boosters/BoostersPurchasingWorld.h"

#include <benchmark/benchmark.h>

namespace Corvella::Tillora {
namespace {

void BM_TryGetCampaignOverTwentyCampaigns(benchmark::State& state) {
    Testing::BoostersPurchasingWorld world;
    world.segments->members = {{0, 0}, {BoostersPurchasingFeature::FeatureSegment, 0}, {10, 3}, {11, 7}, {12, 5}};
    for (std::int32_t id = 1; id <= 20; ++id) {
        const SkuId booster = (id & 1) != 0 ? SkuId::Hammer : SkuId::MagicWand;
        world.Add(Testing::BoostersPurchasingWorld::Campaign(id, {10 + id % 3, 99},
                                                             Testing::BoostersPurchasingWorld::ThreeOffers(booster)));
    }
    const auto feature = world.Start();
    std::shared_ptr<const BoostersPurchasingCampaign> campaign;
    for (auto _ : state) {
        benchmark::DoNotOptimize(feature->TryGetCampaign(SkuId::Hammer, campaign));
    }
    if (!campaign) {
        state.SkipWithError("no campaign");
    }
}
BENCHMARK(BM_TryGetCampaignOverTwentyCampaigns);

} // namespace
} // namespace Corvella::Tillora
