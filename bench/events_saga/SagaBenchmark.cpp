// The saga feature's periodic step, run every 10 s while the game runs (goal: under 1 us): with a trial waiting
// for its delay (the trial's entry, the time until it opens and the player's level are looked at) and with a trial
// already announced ready (only its flag is read).

#include "events/saga/SagaTestSupport.h"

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

} // namespace
