// The task rules on a farm of 20 locations and 200 tasks (10 per location, batches 100..119 one per
// location), with 150 statuses: the first 15 locations done, the 16th open. Goals: GetNextTasks and
// GetTaskInfos under 20 us, the farm-start repairs under 1 ms, the sub-location count under 5 us.

#include "tasks/rules/TaskRulesTestSupport.h"

#include <benchmark/benchmark.h>

using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

namespace {

struct BigFarm : RulesFixture {
    BigFarm() {
        std::vector<TaskRow> rows;
        for (int l = 0; l < 20; ++l) {
            for (int t = 0; t < 10; ++t) {
                rows.push_back({"L" + std::to_string(l), "L" + std::to_string(l) + "T" + std::to_string(t), 100 + l});
            }
        }
        data = BuildData(rows);
        Reset();
    }
    void Reset() {
        std::vector<TaskStatus> statuses;
        for (int l = 0; l < 15; ++l) {
            for (int t = 0; t < 10; ++t) {
                statuses.push_back(Status("L" + std::to_string(l), "L" + std::to_string(l) + "T" + std::to_string(t),
                                          100 + l, true, true));
            }
        }
        SetStatuses(std::move(statuses));
    }
    std::shared_ptr<TasksInfoData> data;
};

void BM_GetNextTasks(benchmark::State& state) {
    BigFarm farm;
    const std::vector<TaskRules::TaskPtr> none;
    for (auto _ : state) {
        bool newBatch = false;
        std::int32_t batch = 0;
        std::string location;
        benchmark::DoNotOptimize(farm.rules->GetNextTasks(newBatch, batch, location, *farm.data, &none));
    }
}
BENCHMARK(BM_GetNextTasks);

void BM_GetTaskInfos(benchmark::State& state) {
    BigFarm farm;
    const auto statuses = farm.Statuses();
    for (auto _ : state) {
        benchmark::DoNotOptimize(farm.rules->GetTaskInfos(statuses, *farm.data, "Venice"));
    }
}
BENCHMARK(BM_GetTaskInfos);

void BM_FarmStartRepairs(benchmark::State& state) {
    BigFarm farm;
    for (auto _ : state) {
        farm.rules->FixVistaraTaskStatusBatches(*farm.data);
        farm.rules->HandleOldTasks(*farm.data, "Venice");
        TasksInfoData::GroupPtr group;
        benchmark::DoNotOptimize(farm.rules->InitialTasksCheck(group, *farm.data));
    }
}
BENCHMARK(BM_FarmStartRepairs);

void BM_SubLocationCount(benchmark::State& state) {
    BigFarm farm;
    for (auto _ : state) {
        benchmark::DoNotOptimize(farm.rules->GetTasksCountInLocation("L15", *farm.data, true));
        benchmark::DoNotOptimize(farm.rules->GetCompletedTasksCountInLocation("L14", *farm.data, false));
    }
}
BENCHMARK(BM_SubLocationCount);

} // namespace
