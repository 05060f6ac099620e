// Adding and merging SKU bundles of 16 entries (all inline) and 64 entries (overflow storage), beside a
// std::map doing the same sorted merge.

#include "player/skus/SkuBundle.h"
#include "player/skus/SkusExtensions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace {

using namespace Corvella::Tillora;

// Distinct ids from 100 up (outside the catalog, so none is unique), in a fixed shuffled order.
std::vector<SkuItem> Items(std::int64_t count) {
    std::vector<SkuItem> items;
    for (std::int64_t i = 0; i < count; ++i) {
        items.emplace_back(static_cast<std::uint16_t>(100 + i), i + 1);
    }
    std::mt19937 random(42);
    std::shuffle(items.begin(), items.end(), random);
    return items;
}

void EnsureCatalog() {
    if (!SkuCatalog::Default()) {
        SkusExtensions::CreateCatalog();
    }
}

// A new bundle filled item by item, then every item merged once more.
void BM_SkuBundle_AddAndMergeItems(benchmark::State& state) {
    EnsureCatalog();
    const auto items = Items(state.range(0));
    for (auto _ : state) {
        SkuBundle bundle;
        for (const SkuItem& item : items) {
            bundle.Add(item);
        }
        for (const SkuItem& item : items) {
            bundle.Add(item);
        }
        benchmark::DoNotOptimize(bundle.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_SkuBundle_AddAndMergeItems)->Arg(16)->Arg(64);

// One bundle merged into a copy of another holding the same ids.
void BM_SkuBundle_MergeBundle(benchmark::State& state) {
    EnsureCatalog();
    const auto items = Items(state.range(0));
    const SkuBundle source(items);
    for (auto _ : state) {
        SkuBundle target(source, false);
        target.Add(source);
        benchmark::DoNotOptimize(target.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SkuBundle_MergeBundle)->Arg(16)->Arg(64);

// The raw primitive: a sorted map summing amounts by id.
void BM_StdMap_AddAndMergeItems(benchmark::State& state) {
    const auto items = Items(state.range(0));
    for (auto _ : state) {
        std::map<std::uint16_t, std::int64_t> map;
        for (const SkuItem& item : items) {
            map[item.Sku] += item.Amount;
        }
        for (const SkuItem& item : items) {
            map[item.Sku] += item.Amount;
        }
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_StdMap_AddAndMergeItems)->Arg(16)->Arg(64);

} // namespace
