// One award and one consumption of coins through the player's inventory (scratch bundle, events without
// listeners, log lines below the logger's level, the record's change mark), beside the same add and remove
// on a bare SKU bundle.

#include "player/state/PlayerTestSupport.h"

#include "player/skus/SkusExtensions.h"

#include "framework/core/Clock.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;

void EnsureCatalog() {
    if (!SkuCatalog::Default()) {
        SkusExtensions::CreateCatalog();
    }
}

void BM_PlayerInventory_AwardAndConsumeCoins(benchmark::State& state) {
    EnsureCatalog();
    const auto player = Testing::MakeTestPlayer(std::make_shared<ManualClock>());
    auto& inventory = player->Inventory();
    const auto funnel = Funnel::CreateDefault();
    const SkuItem coins = SkusExtensions::WithAmount(SkuId::Coins, 25);
    inventory.Add(SkusExtensions::WithAmount(SkuId::Coins, 1000), "Bench", "Bench", funnel, SkuTransactionFlags::None,
                  0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(inventory.Add(coins, "Bench", "Bench", funnel, SkuTransactionFlags::None, 0));
        benchmark::DoNotOptimize(inventory.Consume(coins, "Bench", "Bench", funnel, SkuTransactionFlags::None));
    }
    state.counters["balance"] = static_cast<double>(inventory.GetSkuAmount(SkuId::Coins));
}
BENCHMARK(BM_PlayerInventory_AwardAndConsumeCoins);

// The raw primitive: the same merge and subtraction on a bundle.
void BM_SkuBundle_AddAndRemoveCoins(benchmark::State& state) {
    EnsureCatalog();
    SkuBundle balances{SkusExtensions::WithAmount(SkuId::Coins, 1000)};
    const SkuItem coins = SkusExtensions::WithAmount(SkuId::Coins, 25);
    for (auto _ : state) {
        benchmark::DoNotOptimize(balances.Add(coins));
        benchmark::DoNotOptimize(balances.Remove(coins));
    }
}
BENCHMARK(BM_SkuBundle_AddAndRemoveCoins);

} // namespace
