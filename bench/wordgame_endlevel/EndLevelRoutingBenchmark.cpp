// One won level's end, game logic only (goal: under 20 us): the choice after a level with the presented
// reward bundle in the lobby branch (also with an active VIP campaign of x1.5, which presents the bundle as the VIP
// reward; goal: as without it), the choice queueing the level-completed popup, and the popup's routing of the
// next-level exit, each on a fresh queue with the game faked.

#include "wordgame/endlevel/EndLevelTestSupport.h"

#include "player/skus/SkuId.h"

#include "wordgame/endlevel/EndLevelCelebrationPopupAction.h"
#include "wordgame/endlevel/LevelCompletedAction.h"
#include "wordgame/endlevel/LevelRewardPresentation.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

WordGameResult WonLevel() {
    WordGameResult result;
    result.levelConfigId = 7;
    result.wasLevelCompleted = true;
    result.shovelsReward = 3;
    result.orininalCoinsAmount = 100;
    result.additionalRewardBundle = std::make_shared<SkuBundle>(SkuBundle{
        SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 40), SkuItem(static_cast<std::uint16_t>(SkuId::Shovel), 2)});
    return result;
}

void Choose(benchmark::State& state, std::int32_t lastWon, float vipMultiplier = 0.0F) {
    EndLevelWorld world;
    world.game->lastWon = lastWon;
    if (vipMultiplier > 0.0F) {
        auto vip = std::make_shared<FakeEndLevelVip>();
        vip->campaign.wordGameRewardMultiplier = vipMultiplier;
        world.services->Vip = vip;
    }
    const WordGameResult result = WonLevel();
    for (auto _ : state) {
        world.game->calls.clear();
        auto queue = std::make_shared<PlacementActionQueue>("LevelCompleted", nullptr);
        auto action = std::make_shared<EndLevelCelebrationPopupAction>(nullptr, nullptr, result, world.services);
        RunOn(*queue, action);
        benchmark::DoNotOptimize(action->ScheduleNextActions(true));
        benchmark::DoNotOptimize(queue->Count());
    }
}

void BM_EndLevel_ChoiceToTheLobbyWithThePresentedBundle(benchmark::State& state) {
    Choose(state, 3);
}
BENCHMARK(BM_EndLevel_ChoiceToTheLobbyWithThePresentedBundle);

void BM_EndLevel_ChoiceToTheLobbyWithAnActiveVipCampaign(benchmark::State& state) {
    Choose(state, 3, 1.5F);
}
BENCHMARK(BM_EndLevel_ChoiceToTheLobbyWithAnActiveVipCampaign);

void BM_EndLevel_ChoiceOfTheLevelCompletedPopup(benchmark::State& state) {
    Choose(state, 8);
}
BENCHMARK(BM_EndLevel_ChoiceOfTheLevelCompletedPopup);

void BM_EndLevel_RoutingOfTheNextLevelExit(benchmark::State& state) {
    EndLevelWorld world;
    world.settings.startGamePopupSegments = "";
    const WordGameResult result = WonLevel();
    auto out = std::make_shared<LevelCompletedPopupOutData>();
    out->PlayNextAction = PlayNextActionType::GotoNextLevel;
    for (auto _ : state) {
        world.game->calls.clear();
        auto queue = std::make_shared<PlacementActionQueue>("LevelCompleted", nullptr);
        auto action = std::make_shared<LevelCompletedAction>(result, true, false, nullptr, nullptr, world.services);
        RunOn(*queue, action);
        action->OnPopupClosed(false, out);
        benchmark::DoNotOptimize(queue->Count());
    }
}
BENCHMARK(BM_EndLevel_RoutingOfTheNextLevelExit);

void BM_EndLevel_PresentedBundle(benchmark::State& state) {
    const WordGameResult result = WonLevel();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelRewardPresentation::BuildPresentedBundle(result, 165));
    }
}
BENCHMARK(BM_EndLevel_PresentedBundle);

} // namespace
