// The tile styles' unseen counter, which the lobby's task button asks at every refresh, with its goal: GetCounter
// over a catalogue of 200 styles (every fifth not for sale) under 1 us.

#include "tests/features/framework/product/ProductFeatureTestSupport.h"

#include "player/skus/SkuTestCatalog.h"
#include "store/tiles/StoreTileFeature.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;

void BM_TileCounterOverTwoHundredStyles(benchmark::State& state) {
    Tillora::Testing::FeatureTestWorld world;
    Tillora::Testing::AppCatalog();
    auto records = std::make_shared<Tillora::Testing::TaggedRecords<TileConfig>>("tiles");
    records->config = std::make_shared<TileConfig>();
    records->config->tiles.emplace();
    for (std::int32_t id = 0; id < 200; ++id) {
        TileDto record;
        record.id = id;
        record.c = id % 5 == 4 ? -1 : id * 10;
        records->config->tiles->push_back(record);
    }
    world.Serve(std::make_shared<Tillora::Testing::ListedSegments>(std::vector<std::int32_t>{0, 41}), records);
    world.player->Features().SetValue(TileFeature::FeatureTag, R"({"ls":40})");
    auto feature = std::make_shared<TileFeature>(std::make_shared<FeatureContext>(world.services), nullptr, nullptr);
    world.Pump(feature->InitializeAsync({}));
    if (feature->Tiles().size() != 200 || feature->GetCounter() != 120) {
        state.SkipWithError("the catalogue did not load");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(feature->GetCounter());
    }
}
BENCHMARK(BM_TileCounterOverTwoHundredStyles);

} // namespace
