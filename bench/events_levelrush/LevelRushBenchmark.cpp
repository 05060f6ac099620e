// The level rush on the paths every move and every frame take while a rush runs: the rush plugin's OnMove after
// a word that leaves the board open (goal: under 100 ns; it only looks whether the game is complete), the
// level element's clock tick, and the feature's TryGetCampaign with a started campaign (goal: under 200 ns).

#include "events/levelrush/LevelRushTestSupport.h"
#include "puzzle/plugins/PluginTestSupport.h"

#include "events/levelrush/WordPuzzleLevelRushPlugin.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

struct RunningRush {
    RunningRush() {
        rush.Configure({RushCampaign(1, LevelRushTypes::SKU, ThreeFiveSeven())});
        feature = rush.Start();
        rush.Started(*feature);
        level->registry.Add<LevelRushFeature>(feature);
        level->player->Tutorials().Add(WordPuzzleLevelRushPlugin::TutorialName);
        plugin = std::make_shared<WordPuzzleLevelRushPlugin>(level->ServiceProvider(), std::nullopt);
        game = ItemGame(*level, CatTopJson(), {plugin});
        game->Start(0);
        game->PlayWord("cat");
    }

    RushFixture rush;
    std::shared_ptr<LevelRushFeature> feature;
    std::shared_ptr<PluginServices> level = std::make_shared<PluginServices>(Logging::LogLevel::Error);
    std::shared_ptr<WordPuzzleLevelRushPlugin> plugin;
    std::shared_ptr<WordPuzzle::WordPuzzleGame> game;
};

void BM_RushPluginOnMoveBoardOpen(benchmark::State& state) {
    RunningRush running;
    const auto& move = *running.game->History().back();
    auto& player = running.game->Master();
    for (auto _ : state) {
        running.plugin->OnMove(*running.game, move, player);
        benchmark::DoNotOptimize(running.plugin->IsClockRunning());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RushPluginOnMoveBoardOpen);

void BM_RushPluginTickTime(benchmark::State& state) {
    RunningRush running;
    std::chrono::milliseconds left{};
    for (auto _ : state) {
        running.level->clock->Advance(std::chrono::microseconds(1));
        benchmark::DoNotOptimize(running.plugin->TickTime(left));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RushPluginTickTime);

void BM_RushTryGetCampaignWhileRunning(benchmark::State& state) {
    RunningRush running;
    std::shared_ptr<LevelRushCampaign> campaign;
    for (auto _ : state) {
        benchmark::DoNotOptimize(running.feature->TryGetCampaign(campaign));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RushTryGetCampaignWhileRunning);

} // namespace
