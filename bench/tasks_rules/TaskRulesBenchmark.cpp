// The task rules on a farm of 20 locations and 200 tasks (10 per location, batches 100..119 one per
// location), with 150 statuses: the first 15 locations done, the 16th open. Goals: GetNextTasks and
// GetTaskInfos under 20 us, the farm-start repairs under 1 ms, the location and sub-location counts under 5 us
// (also on a complex location of three sub-locations, its tasks one batch each, half of them completed).

#include "tasks/rules/TaskRulesTestSupport.h"

#include "farm/data/ContentController.h"

#include <benchmark/benchmark.h>

using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

namespace {

// The 150 statuses of the first 15 locations, completed and collected.
std::vector<TaskStatus> FirstLocationsDone() {
    std::vector<TaskStatus> statuses;
    for (int l = 0; l < 15; ++l) {
        for (int t = 0; t < 10; ++t) {
            statuses.push_back(Status("L" + std::to_string(l), "L" + std::to_string(l) + "T" + std::to_string(t),
                                      100 + l, true, true));
        }
    }
    return statuses;
}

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
    void Reset() { SetStatuses(FirstLocationsDone()); }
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

// The same farm with its last location complex: "L19" holds ten tasks of batches 200..209 in three
// sub-locations ending at L19T3, L19T6 and L19T9; 150 statuses of the first 15 locations and L19T0..L19T4
// completed.
struct ComplexFarm : RulesFixture {
    ComplexFarm() {
        std::vector<TaskRow> rows;
        std::vector<LocationDataPtr> locations;
        for (int l = 0; l < 20; ++l) {
            const std::string id = "L" + std::to_string(l);
            for (int t = 0; t < 10; ++t) {
                rows.push_back({id, id + "T" + std::to_string(t), l == 19 ? 200 + t : 100 + l});
            }
            auto location = std::make_shared<LocationData_SO>();
            location->_locationId = id;
            location->_farmType = "Venice";
            location->_isComplex = l == 19;
            if (l == 19) {
                location->_lastTasksIDsOfSubLocation = {"L19T3", "L19T6", "L19T9"};
            }
            locations.push_back(location);
        }
        data = BuildData(rows);
        auto farm = std::make_shared<FarmData_SO>();
        farm->_farmStringType = "Venice";
        farm->_locationsDataList = locations;
        dataSet =
            std::make_shared<FarmDataCollection_SO>("1", std::vector<FarmDataPtr>{farm}, std::vector<FarmDataPtr>{});
        ContentControllerServices contentServices;
        contentServices.FarmDataSet = dataSet;
        content = std::make_unique<ContentController>(std::move(contentServices));
        TaskRulesServices services;
        services.Logger = loggerFactory->CreateLogger("Tasks");
        services.PlayerProfile = [this] { return profile.profile.get(); };
        services.Content = content.get();
        services.FarmData = [this]() -> const IFarmDataSet* { return dataSet.get(); };
        rules = std::make_unique<TaskRules>(std::move(services));
        std::vector<TaskStatus> statuses = FirstLocationsDone();
        for (int t = 0; t < 5; ++t) {
            statuses.push_back(Status("L19", "L19T" + std::to_string(t), 200 + t, true, true));
        }
        SetStatuses(std::move(statuses));
    }
    std::shared_ptr<TasksInfoData> data;
    std::shared_ptr<FarmDataCollection_SO> dataSet;
    std::unique_ptr<ContentController> content;
};

void BM_ComplexSubLocationCount(benchmark::State& state) {
    ComplexFarm farm;
    for (auto _ : state) {
        benchmark::DoNotOptimize(farm.rules->GetTasksCountInLocation("L19", *farm.data, true));
        benchmark::DoNotOptimize(farm.rules->GetCompletedTasksCountInLocation("L19", *farm.data, false));
    }
}
BENCHMARK(BM_ComplexSubLocationCount);

} // namespace
