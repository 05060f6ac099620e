// Costs of the farm's locations: applying the saved object states to a farm of 20 locations holding 200 task
// objects (goal: under 1 ms), and one frame of animated zoom fades over 20 locations (goal: under 100 us).

#include "farm/scene/location/LocationBehaviour.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"

#include "common/BenchRuntime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Engine;
using Tillora::DefaultTaskContainer;
using Tillora::LocationBehaviour;
using TilloraShared::Objects::StateData;

constexpr int Locations = 20;
constexpr int TasksPerLocation = 10;
constexpr int StatesPerTask = 4;
constexpr int FadablesPerLocation = 5;

struct Farm {
    std::vector<LocationBehaviour*> locations;
    std::vector<StateData> saved;
};

Farm MakeFarm() {
    Farm farm;
    for (int l = 0; l < Locations; ++l) {
        auto* go = GameObject::Create("location " + std::to_string(l));
        auto* location = go->AddComponent<LocationBehaviour>();
        location->_id = "location_" + std::to_string(l);
        location->_hasLevels = true;
        location->SetAutoFadeEnabled(true);
        for (int t = 0; t < TasksPerLocation; ++t) {
            auto* taskObject = GameObject::Create("task " + std::to_string(t), go);
            auto* task = taskObject->AddComponent<DefaultTaskContainer>();
            task->_id = "task_" + std::to_string(l) + "_" + std::to_string(t);
            for (int s = 0; s < StatesPerTask; ++s) {
                auto* state = GameObject::Create("state " + std::to_string(s), taskObject);
                task->_states.emplace_back(state->AddComponent<Tillora::TaskItemAnimBehaviour>());
            }
            location->_taskContainers.emplace_back(task);
            farm.saved.emplace_back(task->_id, 1 + ((l + t) % (StatesPerTask - 1)));
        }
        for (int f = 0; f < FadablesPerLocation; ++f) {
            auto* part = GameObject::Create("overlay " + std::to_string(f), go);
            auto* fadable = part->AddComponent<Tillora::Fadable>();
            fadable->spriteRenderer.Reset(part->AddComponent<SpriteRenderer>());
            location->_fadables.emplace_back(fadable);
        }
        farm.locations.push_back(location);
    }
    return farm;
}

void BM_ApplySavedStatesTo20LocationsOf200Objects(benchmark::State& state) {
    const EngineRuntimeOptions options = Bench::RuntimeOptions("farm_scene_states");
    {
        auto owned = std::make_unique<EngineRuntime>(options);
        EngineRuntime& runtime = *owned;
        EngineTweens::Install(runtime);
        const Farm farm = MakeFarm();
        runtime.RunFrame(0.016f);
        for (auto _ : state) {
            // As the farm controller does once the locations are in (each was reset to state 0 as it came): every
            // location gets every saved record, then its fake objects' states.
            for (LocationBehaviour* location : farm.locations) {
                location->SetState(farm.saved);
                location->UpdateFakeTasksState();
            }
            benchmark::DoNotOptimize(farm.locations.back()->GetTaskState("task_19_9"));
            // The states' pending completions fall due on later frames, outside the measured step.
            state.PauseTiming();
            runtime.RunFrame(0.5f);
            state.ResumeTiming();
        }
        // The objects go first: their tweens are killed while the manager still exists.
        owned.reset();
        EngineTweens::Uninstall();
    }
    std::error_code ec;
    std::filesystem::remove_all(options.persistentDataPath.parent_path(), ec);
}
BENCHMARK(BM_ApplySavedStatesTo20LocationsOf200Objects)->Unit(benchmark::kMicrosecond);

void BM_FrameOfAnimatedFadesOver20Locations(benchmark::State& state) {
    const EngineRuntimeOptions options = Bench::RuntimeOptions("farm_scene_fades");
    {
        auto owned = std::make_unique<EngineRuntime>(options);
        EngineRuntime& runtime = *owned;
        EngineTweens::Install(runtime);
        const Farm farm = MakeFarm();
        runtime.RunFrame(0.016f);
        int frame = 0;
        for (auto _ : state) {
            // The zoom leaves and re-enters the band every half second, so every overlay is always fading.
            if (frame++ % 30 == 0) {
                const float zoom = (frame / 30) % 2 == 0 ? 2.2f : 5.0f;
                for (LocationBehaviour* location : farm.locations) {
                    location->OnCamZomChange(zoom);
                }
            }
            runtime.RunFrame(1.0f / 60);
        }
        // The objects go first: their tweens are killed while the manager still exists.
        owned.reset();
        EngineTweens::Uninstall();
    }
    std::error_code ec;
    std::filesystem::remove_all(options.persistentDataPath.parent_path(), ec);
}
BENCHMARK(BM_FrameOfAnimatedFadesOver20Locations)->Unit(benchmark::kMicrosecond);

} // namespace
