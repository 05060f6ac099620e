// One refresh of the lobby task button on a farm of 20 locations and 200 tasks (10 per location, batches
// 100..119), the first 15 locations done: with no open task the refresh asks the rules for the next tasks
// (GetNextTasks) and decides the end of the farm; with one open task it shows its price. Goal: under 20 us.

#include "tasks/rules/TaskRulesTestSupport.h"

#include "tasks/lobby/LobbyTaskButtonController.h"

#include <benchmark/benchmark.h>

using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

namespace {

struct ButtonFarm : RulesFixture {
    explicit ButtonFarm(bool openTask) {
        std::vector<TaskRow> rows;
        for (int l = 0; l < 20; ++l) {
            for (int t = 0; t < 10; ++t) {
                rows.push_back({"L" + std::to_string(l), "L" + std::to_string(l) + "T" + std::to_string(t), 100 + l});
            }
        }
        data = BuildData(rows);
        std::vector<TaskStatus> statuses;
        for (int l = 0; l < 15; ++l) {
            for (int t = 0; t < 10; ++t) {
                statuses.push_back(Status("L" + std::to_string(l), "L" + std::to_string(l) + "T" + std::to_string(t),
                                          100 + l, true, true));
            }
        }
        if (openTask) {
            statuses.push_back(Status("L15", "L15T0", 115, false));
        }
        SetStatuses(std::move(statuses));
        player().SetLastLevelWon(10);

        services->PlayerProfile = [this] { return &player(); };
        services->HasActiveFarm = [] { return true; };
        services->GetTaskInfos = [this](const std::vector<TaskStatus>& open, bool) {
            return rules->GetTaskInfos(open, *data, "Venice");
        };
        services->GetNextTasks = [this] {
            bool newBatch = false;
            std::int32_t batch = 0;
            std::string location;
            const std::vector<TaskRules::TaskPtr> none;
            benchmark::DoNotOptimize(rules->GetNextTasks(newBatch, batch, location, *data, &none));
        };
        services->IsCurrentLocationLoaded = [] { return true; };
        services->CurrentGameMode = [] { return GameMode::Vistara; };
        controller = std::make_unique<LobbyTaskButtonController>(services, &view);
    }

    std::shared_ptr<TasksInfoData> data;
    std::shared_ptr<LobbyServices> services = std::make_shared<LobbyServices>();
    LobbyTaskButtonView view;
    std::unique_ptr<LobbyTaskButtonController> controller;
};

void BM_TaskButtonRefresh_AsksForTheNextTasks(benchmark::State& state) {
    ButtonFarm farm(false);
    for (auto _ : state) {
        farm.controller->UpdateState();
        benchmark::DoNotOptimize(farm.controller->CurrentState());
    }
}
BENCHMARK(BM_TaskButtonRefresh_AsksForTheNextTasks);

void BM_TaskButtonRefresh_ShowsTheOpenTask(benchmark::State& state) {
    ButtonFarm farm(true);
    for (auto _ : state) {
        farm.controller->UpdateState();
        benchmark::DoNotOptimize(farm.view.ShovelsText());
    }
}
BENCHMARK(BM_TaskButtonRefresh_ShowsTheOpenTask);

} // namespace
