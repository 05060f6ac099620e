// The in-level events' per-word and per-frame costs: a word's brilliance points added to the level's open
// transaction (goal: under 200 ns), and one frame of the bubble gift's ticker with a running gift (goal: under
// 50 ns).

#include "events/bubblegift/BubbleGiftTestSupport.h"
#include "features/framework/FrameworkTestSupport.h"

#include "events/brilliance/BrilliancePointsFeature.h"
#include "events/bubblegift/BubbleGiftFeature.h"

#include <benchmark/benchmark.h>

namespace Corvella::Tillora {
namespace {

void BM_AddPointsForWordIntoTheLevelTransaction(benchmark::State& state) {
    Features::Testing::FrameworkFixture fixture;
    BrilliancePointsConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    BrilliancePointsCampaignDto campaign;
    campaign.id = 1;
    campaign.sg = Segments::LogicGate::And;
    config.c->push_back(campaign);
    fixture.records->Set("brilliance_points", config);
    auto feature = Features::AbstractFeature::Create<BrilliancePointsFeature>(fixture.Context());
    fixture.Pump(feature->InitializeAsync({}));
    std::shared_ptr<BrilliancePointsCampaign> level;
    if (!feature->TryGetCampaign(level)) {
        state.SkipWithError("no campaign");
        return;
    }
    const auto funnel = Funnel::Create("Level", "Word", "BrilliancePoints");
    level->BeginLevel(funnel);
    std::int32_t word = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(level->AddPointsForWord(word % 4, funnel));
        // A level holds a few dozen words; a new one starts now and then so that its counters stay small.
        if (++word == 4096) {
            word = 0;
            level->EndLevel(false, funnel);
            level->BeginLevel(funnel);
        }
    }
}
BENCHMARK(BM_AddPointsForWordIntoTheLevelTransaction);

void BM_BubbleGiftTickerFrame(benchmark::State& state) {
    Testing::BubbleGiftFixture fixture;
    fixture.Configure({Testing::GiftCampaign(1, {Testing::Gift(1), Testing::Gift(2)})});
    auto feature = fixture.Start();
    feature->SetButterflyCollected();
    for (auto _ : state) {
        feature->UpdateHandler(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(feature->State()->ButterflyCaughtSeconds);
}
BENCHMARK(BM_BubbleGiftTickerFrame);

} // namespace
} // namespace Corvella::Tillora
