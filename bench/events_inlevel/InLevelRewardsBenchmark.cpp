// The in-level rewards' per-level and per-word costs: the items of a new level over ten configured campaigns and
// three custom ones (goal: under 10 us), and the congratulation of a found word (goal: under 1 us).

#include "events/inlevel/InLevelTestSupport.h"

#include <benchmark/benchmark.h>

namespace Corvella::Tillora {
namespace {

void BM_ItemsForALevelOverTenCampaignsAndThreeCustomOnes(benchmark::State& state) {
    Testing::InGameRewardsWorld world;
    // Campaigns of three items each; each item offered every level and never completed.
    for (std::int32_t id = 1; id <= 10; ++id) {
        world.Add(Testing::InGameRewardsWorld::Campaign(id, {Testing::RewardItem(1, 0, 1 << 30, id),
                                                             Testing::RewardItem(2, 1, 1 << 30, 100 + id),
                                                             Testing::RewardItem(1, 0, 1 << 30, 200 + id, true)}));
    }
    auto feature = world.Start();
    for (std::int32_t custom = 0; custom < 3; ++custom) {
        InGameRewardItem::CustomValues values;
        values.CampaignId = 1000000 + custom;
        values.Capacity = 1 << 30;
        values.ImpressionsPeriod = 1;
        feature->CreateCustomCampaign(values);
    }
    std::vector<std::shared_ptr<InGameRewardItem>> items;
    std::int32_t level = 1;
    for (auto _ : state) {
        world.player->SetLevel(level);
        benchmark::DoNotOptimize(feature->TryGetInGameRewardsCampaignsItems((level & 1) != 0, items));
        ++level;
    }
    if (items.empty()) {
        state.SkipWithError("no items");
    }
}
BENCHMARK(BM_ItemsForALevelOverTenCampaignsAndThreeCustomOnes);

void BM_TryGetCongratulation(benchmark::State& state) {
    Testing::ExcellentWordWorld world;
    world.Add(Testing::ExcellentWordWorld::Campaign(1, 4, {ExcellentWordType::Great, ExcellentWordType::Smart}));
    world.Add(Testing::ExcellentWordWorld::Campaign(
        2, 6, {ExcellentWordType::Brilliant, ExcellentWordType::Excellent, ExcellentWordType::Great}));
    world.Add(Testing::ExcellentWordWorld::Campaign(3, 7, {ExcellentWordType::Outstanding}));
    auto feature = world.Start();
    // The congratulations' log lines go to the test logger as in the game; only warnings are kept in the game.
    std::int32_t word = 0;
    ExcellentWordType type = ExcellentWordType::None;
    for (auto _ : state) {
        benchmark::DoNotOptimize(feature->TryGetCongratulation(4 + (word & 3), type));
        ++word;
    }
}
BENCHMARK(BM_TryGetCongratulation);

} // namespace
} // namespace Corvella::Tillora
