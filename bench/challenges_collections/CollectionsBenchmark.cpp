// The collections' hot paths: a found item added into a level's open transaction with its progress message (goal:
// under 2 microseconds), and a three-item reward bundle holding milestone items filtered through the SKU catalogue
// with the helper as the milestone items' filter, beside the same bundle filtered with no filter set (goal: within 2×
// of it).

#include "challenges/collections/CollectionsTestSupport.h"

#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuId.h"

#include "framework/logging/RecordingLoggerTarget.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace Corvella::Tillora {
namespace {

constexpr auto MilestoneItem = static_cast<std::uint16_t>(SkuId::CollectionMilestoneItem);

// The game logs at Information and above.
struct QuietWorld : Testing::CollectionsWorld {
    QuietWorld() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Information, clock);
        services->Add<Logging::ILoggerFactory>(factory);
        quietLogs = recorder;
    }
    std::shared_ptr<Logging::RecordingLoggerTarget> quietLogs;
};

void BM_AddItemsIntoOpenLevelTransaction(benchmark::State& state) {
    QuietWorld world;
    world.Start();
    const auto event = world.Event();
    const auto funnel = world.MakeFunnel("ingame_reward_item_collected");
    auto level = event->Transactions().BeginTransaction("Level", world.MakeFunnel("level"));
    std::int64_t added = 0;
    for (auto _ : state) {
        event->AddItems(1, "Level", funnel);
        if (++added == 100000) {
            // Keeps the transaction's count far from its limit; the rollback is outside the measure.
            state.PauseTiming();
            level->Rollback();
            level = event->Transactions().BeginTransaction("Level", world.MakeFunnel("level"));
            world.heard.clear();
            added = 0;
            state.ResumeTiming();
        }
        if (world.heard.size() > 1024) {
            world.heard.clear();
        }
    }
    benchmark::DoNotOptimize(event->TemporaryItems());
}
BENCHMARK(BM_AddItemsIntoOpenLevelTransaction);

SkuBundle ThreeItemBundle() {
    return SkuBundle({SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 50), SkuItem(MilestoneItem, 3),
                      SkuItem(static_cast<std::uint16_t>(SkuId::CollectionWildCard), 1)});
}

void BM_FilterThreeItemBundleWithoutFilters(benchmark::State& state) {
    QuietWorld world;
    world.Start();
    const auto catalog = SkuCatalog::Default();
    catalog->SetFilter(MilestoneItem, nullptr);
    const SkuBundle bundle = ThreeItemBundle();
    for (auto _ : state) {
        SkuBundle filtered = bundle.Filtered();
        benchmark::DoNotOptimize(filtered.Count());
    }
}
BENCHMARK(BM_FilterThreeItemBundleWithoutFilters);

void BM_FilterThreeItemBundleWithTheMilestoneItemFilter(benchmark::State& state) {
    QuietWorld world;
    world.Start();
    const auto catalog = SkuCatalog::Default();
    catalog->SetFilter(MilestoneItem, world.helper);
    const SkuBundle bundle = ThreeItemBundle();
    for (auto _ : state) {
        SkuBundle filtered = bundle.Filtered();
        benchmark::DoNotOptimize(filtered.Count());
    }
    catalog->SetFilter(MilestoneItem, nullptr);
}
BENCHMARK(BM_FilterThreeItemBundleWithTheMilestoneItemFilter);

} // namespace
} // namespace Corvella::Tillora
