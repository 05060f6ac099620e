// The farm controller on a farm of 20 locations and 200 tasks (10 per location, batches 100..119 one per
// location) with 150 statuses: the first 15 locations done. Goals: the continue step under 200 us, the
// completion sequence of a task (its story run left out) under 100 us, applying the saved states with the
// farm's fakes under 1 ms.

#include "farm/scene/controller/FarmControllerTestSupport.h"

#include "tasks/rules/TaskRulesTestSupport.h"

#include "platform/engine/EngineRuntime.h"
#include "platform/tween/engine/EngineTweens.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

namespace {

constexpr int Locations = 20;
constexpr int TasksPerLocation = 10;

std::string LocationId(int l) {
    return "L" + std::to_string(l);
}
std::string TaskId(int l, int t) {
    return LocationId(l) + "T" + std::to_string(t);
}

struct BigFarm {
    BigFarm() {
        Engine::EngineRuntimeOptions options;
        options.clock = std::make_shared<ManualClock>(TestNow());
        options.random = std::make_shared<SeededRandom>(7);
        const auto folder = std::filesystem::temp_directory_path() / "i55a-bench-farm-controller";
        options.persistentDataPath = folder / "data";
        options.temporaryCachePath = folder / "cache";
        options.streamingAssetsPath = folder / "shipped";
        runtime = std::make_unique<Engine::EngineRuntime>(options);
        Engine::EngineTweens::Install(*runtime);

        auto farm = std::make_shared<FarmData_SO>();
        farm->_farmStringType = "Big";
        std::vector<TaskRow> rows;
        for (int l = 0; l < Locations; ++l) {
            auto location = std::make_shared<LocationData_SO>();
            location->_locationId = LocationId(l);
            location->_locationOrderNumber = l + 1;
            location->_farmType = "Big";
            farm->_locationsDataList.push_back(location);
            for (int t = 0; t < TasksPerLocation; ++t) {
                rows.push_back({LocationId(l), TaskId(l, t), 100 + l});
            }
        }
        auto set =
            std::make_shared<FarmDataCollection_SO>("1", std::vector<FarmDataPtr>{farm}, std::vector<FarmDataPtr>{});
        rig = std::make_unique<ControllerRig>(set, farm, BuildData(rows, "Big"));
        rig->limit = VistaraContentAvailabilityInfo(1, "Big", 99, 0);
        rig->player().SetTutorialWatched(farm->FirstTutorialOfTheFarm(), true);
        rig->player().SetLastLevelWon(30);
        for (int l = 0; l < Locations; ++l) {
            rig->player().SetTutorialWatched(LocationId(l), true);
        }
        // One fake per location under the farm's "Fakes" folder.
        Engine::GameObject* fakes = Engine::GameObject::Create("Fakes", rig->root);
        for (int l = 0; l < Locations; ++l) {
            auto* fake =
                Engine::GameObject::Create("Fake" + LocationId(l), fakes)->AddComponent<LocationFakeComponent>();
            fake->fakeId = LocationId(l);
            rig->controller->fakeLocationsList.emplace_back(fake);
        }
        ResetStatuses();
        rig->StartPlacements();
        rig->Initialize(false);
    }
    ~BigFarm() {
        rig.reset();
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }

    void ResetStatuses() {
        std::vector<Tillora::TaskStatus> statuses;
        for (int l = 0; l < 15; ++l) {
            for (int t = 0; t < TasksPerLocation; ++t) {
                Tillora::TaskStatus status(LocationId(l), TaskId(l, t), 100 + l, "Big");
                status.isAvailable = true;
                status.isCompleted = true;
                statuses.push_back(status);
                rig->player().AddVistaraSafe(TilloraShared::Objects::StateData(TaskId(l, t), 1));
            }
        }
        rig->SetStatuses(std::move(statuses));
    }

    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::unique_ptr<ControllerRig> rig;
};

BigFarm& Farm() {
    static BigFarm farm;
    return farm;
}

// Every location of the first 15 done: the next batch is found and its tasks added.
void BM_ContinueVistara_NextBatch(benchmark::State& state) {
    BigFarm& farm = Farm();
    for (auto _ : state) {
        state.PauseTiming();
        farm.ResetStatuses();
        state.ResumeTiming();
        farm.rig->controller->ContinueVistara();
    }
    state.counters["statuses_after"] = static_cast<double>(farm.rig->Statuses().size());
}
BENCHMARK(BM_ContinueVistara_NextBatch)->Unit(benchmark::kMicrosecond);

// An open task waits: the decision alone.
void BM_ContinueVistara_OpenTask(benchmark::State& state) {
    BigFarm& farm = Farm();
    farm.ResetStatuses();
    farm.rig->controller->ContinueVistara();
    for (auto _ : state) {
        farm.rig->controller->ContinueVistara();
    }
}
BENCHMARK(BM_ContinueVistara_OpenTask)->Unit(benchmark::kMicrosecond);

// The completion sequence of a task of the open batch, through its placements; the story run is left out.
void BM_CompletionSequence(benchmark::State& state) {
    BigFarm& farm = Farm();
    const auto task = farm.rig->Task(TaskId(15, 0));
    for (auto _ : state) {
        state.PauseTiming();
        farm.ResetStatuses();
        farm.rig->controller->ContinueVistara();
        farm.rig->controller->RunTask(task, "bench");
        farm.rig->novel->runs.clear();
        state.ResumeTiming();
        farm.rig->controller->SetCompleted();
        farm.rig->Pump(4);
    }
}
BENCHMARK(BM_CompletionSequence)->Unit(benchmark::kMicrosecond);

// The 150 saved states applied to the scene, then every fake refreshed.
void BM_LoadVistaraStateWithFakes(benchmark::State& state) {
    BigFarm& farm = Farm();
    farm.ResetStatuses();
    for (auto _ : state) {
        farm.rig->controller->LoadVistaraState();
        farm.rig->controller->UpdateAllFakeLocations();
    }
}
BENCHMARK(BM_LoadVistaraStateWithFakes)->Unit(benchmark::kMicrosecond);

} // namespace
