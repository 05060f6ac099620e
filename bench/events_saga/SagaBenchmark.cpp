// The saga feature's periodic step, run every 10 s while the game runs (goal: under 1 us): with a trial waiting
// for its delay (the trial's entry, the time until it opens and the player's level are looked at) and with a trial
// already announced ready (only its flag is read). And one scroll frame of the saga map over 300 levels (goal:
// under 30 us; the counter "made" is the pool's size, which must stay that of the first frame).

#include "events/saga/SagaTestSupport.h"
#include "events/saga/screens/SagaMapModel.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::SagaTesting;

struct SagaStepWorld : SagaWorld {
    explicit SagaStepWorld(bool ready) {
        player->SetLevel(10);
        Configure(TrialRecord());
        Start();
        if (ready) {
            Wait(std::chrono::seconds(60));
        }
        feature->Step();
    }
};

void BM_SagaStep(benchmark::State& state) {
    SagaStepWorld world(state.range(0) != 0);
    for (auto _ : state) {
        world.feature->Step();
        benchmark::DoNotOptimize(world.feature->ActiveCampaign()->IsTrialReady());
    }
    state.SetLabel(state.range(0) != 0 ? "trial ready" : "trial waiting");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SagaStep)->Arg(0)->Arg(1);

void BM_SagaMapScrollFrame(benchmark::State& state) {
    SagaMapModel map({{0, 100}, {50, 300}, {-50, 500}, {0, 700}, {50, 900}}, 1000, 1200);
    map.Init(300, 150, false);
    const std::int32_t firstFrame = map.SlotsMade();
    const float top = map.PositionOfTop();
    float position = 0;
    float step = -23;
    for (auto _ : state) {
        position += step;
        if (position < top || position > 0) {
            step = -step;
            position += 2 * step;
        }
        map.Refresh(position);
        benchmark::DoNotOptimize(map.Pool().data());
    }
    state.counters["made"] = static_cast<double>(map.SlotsMade());
    state.counters["first_frame"] = static_cast<double>(firstFrame);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SagaMapScrollFrame);

} // namespace
