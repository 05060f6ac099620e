// The seasonal quest's lobby badge, counted once a second while the lobby shows: the free boxes that can be taken
// over a quest of 30 levels, 10 of them completed and the held items reaching 5 more (goal: under 1 µs).

#include "events/seasonalquest/SeasonalQuestTestSupport.h"

#include <benchmark/benchmark.h>

namespace Corvella::Tillora {
namespace {

void BM_CollectableRewardsCountOverThirtyLevels(benchmark::State& state) {
    Testing::QuestFixture fixture;
    std::vector<std::int32_t> required(30, 4);
    auto quest = fixture.MakeQuest(required);
    fixture.Keep(*quest, 4 * 10);
    for (int i = 0; i < 10; ++i) {
        if (!quest->TryCompleteCurrentLevel()) {
            state.SkipWithError("a level did not complete");
            return;
        }
        quest->Items().Set(1, static_cast<std::int32_t>(fixture.ItemsHeld()));
    }
    quest->Items().Set(1, 4 * 5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(quest->CollectableRewardsCount());
    }
}
BENCHMARK(BM_CollectableRewardsCountOverThirtyLevels);

} // namespace
} // namespace Corvella::Tillora
