// The level screen's question for every booster button at each refresh: is it unlocked at this level (goal: under
// 200 ns), with the Hammer unlocked and the Fireworks held outside its range.

#include "features/framework/FrameworkTestSupport.h"

#include "challenges/InGameBoostersFeature.h"
#include "framework/json/FieldBasedJson.h"

#include <benchmark/benchmark.h>

namespace Corvella::Tillora {
namespace {

void BM_TryActivateBooster(benchmark::State& state) {
    Features::Testing::FrameworkFixture fixture;
    fixture.records->Set("inGameBoosters", Json::FieldBased::FromJson<InGameBoostersConfig>(R"({"sg": 1, "c": [
        {"id": 1, "sg": 1, "bs": [{"bt": 0, "minl": 2, "maxl": 99, "fra": 2, "ibp": 150},
                                  {"bt": 4, "minl": 4, "maxl": 99, "fra": 2, "ibp": 200}]}]})"));
    auto feature = Features::AbstractFeature::Create<InGameBoostersFeature>(fixture.Context());
    fixture.Pump(feature->InitializeAsync({}));
    Testing::SetBalance(*fixture.player, SkuId::Fireworks, 1);
    feature->TryActivateBooster(SkuId::Hammer, 2);
    std::int32_t level = 2;
    for (auto _ : state) {
        const bool hammer = feature->TryActivateBooster(SkuId::Hammer, level);
        const bool fireworks = feature->TryActivateBooster(SkuId::Fireworks, 3);
        benchmark::DoNotOptimize(hammer);
        benchmark::DoNotOptimize(fireworks);
        level = level == 40 ? 2 : level + 1;
    }
}
BENCHMARK(BM_TryActivateBooster);

} // namespace
} // namespace Corvella::Tillora
