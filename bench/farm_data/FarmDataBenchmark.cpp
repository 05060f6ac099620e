// Reading and converting a farm of 20 locations and 200 tasks (10 per location, a choice slot of three
// options on every other task, 20 batches) with its cost table, against a plain JSON parse of the same files;
// and the shovel and choice price lookups in a 200-row table. Game logic only (files held in memory).

#include "farm/data/FarmDataReader.h"
#include "farm/data/TaskConversionModule.h"
#include "tasks/model/TasksUtility.h"

#include "framework/json/FieldBasedJson.h"
#include "framework/json/JsonText.h"
#include "framework/logging/NullLogger.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

// Generates the text of one large farm once, then times three kinds of work on it: the full path
// from JSON to converted task groups, a bare parse of the same JSON, and single price lookups. The
// farm files are kept by path because the reader asks for them that way, while the cost table is
// kept apart and goes straight to FromJson. Conversion and lookups both start from the same cost
// set-up, so their figures rest on the same table and the same player group.
struct Content {
    std::map<std::string, std::string> files;
    std::string costs;
};

// The static is filled on the first call and kept for the rest of the process. The read and parse
// benchmarks call this ahead of their timed loops, so generating the text is not measured.
const Content& BigFarm() {
    static const Content content = [] {
        Content c;
        std::string locations;
        std::string tasks;
        std::string rows;
        for (int l = 0; l < 20; ++l) {
            const std::string id = "Location" + std::to_string(l);
            locations += std::string(l ? "," : "") + R"({"locationId": ")" + id + R"(", "displayName": ")" + id +
                         R"(", "locationAsset": "farms/Big/)" + id + R"(", "locationPreScript": "s/pre.txt",
                "locationPostScript": "s/post.txt", "locationTasksPreScript": "s/pre.txt",
                "locationTasksPostScript": "s/post.txt", "locationOrderNumber": )" +
                         std::to_string(l + 1) + R"(, "farmType": "Big"})";
            for (int t = 0; t < 10; ++t) {
                const std::string task = id + "_task" + std::to_string(t);
                // One batch per location: all ten tasks of Location3 carry batch 103. The tutorial
                // batches further down are numbered 100 to 119 in the same way, so every batchID
                // has its entry.
                const int batch = 100 + l;
                // The tasks of all locations share one array, so only the very first task goes
                // without a leading comma; at l = 1, t = 0 the test still holds.
                tasks += std::string(l || t ? "," : "") + R"({"ID": ")" + task + R"(", "displayName": ")" + task +
                         R"(", "locationID": ")" + id + R"(", "batchID": )" + std::to_string(batch) +
                         R"(, "price": 3, "reward": 10, "preScript": "s/pre.txt", "postScript": "s/post.txt",
                    "icon": "icons/)" +
                         task + R"(", "vistaraAnimation": 2)";
                // Holds for t = 0, 2, 4, 6 and 8, which gives 100 tasks with choices in all. The
                // object is left open until here, so the list can still be appended as a last
                // field.
                if (t % 2 == 0) {
                    tasks += R"(, "choices": [{"assetOptions": [{"StateId": 1, "ChoicePrice": 100},
                        {"StateId": 2, "ChoicePrice": 120}, {"StateId": 3, "isAdsRewarded": true, "isOnlyRv": true}]}])";
                }
                tasks += "}";
                // Tasks without choices get a full row too, and the names repeat those of the task
                // JSON exactly, as the rows are looked up by farm, location and task.
                rows += std::string(l || t ? "," : "") + R"({"f": "Big", "l": ")" + id + R"(", "t": ")" + task +
                        R"(", "p": [1, 2, 3], "a": [1, 100, 60, 0, 2, 120, 70, 1, 3, 0, 0, 2],
                    "b": [1, 110, 60, 0, 2, 130, 70, 1, 3, 0, 0, 2], "c": [1, 120, 60, 0, 2, 140, 70, 1, 3, 0, 0, 2]})";
            }
        }
        std::string batches;
        for (int b = 0; b < 20; ++b) {
            batches +=
                std::string(b ? "," : "") + R"({"batch": )" + std::to_string(100 + b) + R"(, "script": "s/pre.txt"})";
        }
        c.files["farms.json"] = R"({"version": "1", "farms": ["Big/farm.json"], "seasonals": []})";
        c.files["Big/farm.json"] =
            R"({"farmStringType": "Big", "tasksAsset": "tasks.json", "tutorials": ["tutorials.json"],
            "locations": [)" +
            locations + "]}";
        c.files["Big/tasks.json"] = R"({"tasks": [)" + tasks + "]}";
        c.files["Big/tutorials.json"] = R"({"name": "t", "batches": [)" + batches + "]}";
        c.files["Big/s/pre.txt"] = "@A say \"before\"";
        c.files["Big/s/post.txt"] = "@A say \"after\"";
        c.costs = R"({"costs": [)" + rows + "]}";
        return c;
    }();
    return content;
}

TasksUtility MakeCosts() {
    TasksUtilityServices services;
    services.PlayerDiffGroup = [] { return std::optional<std::string>("B"); };
    return TasksUtility(services);
}

void ReadAndConvertFarm(benchmark::State& state) {
    const Content& content = BigFarm();
    for (auto _ : state) {
        // The map's at() throws for an unknown path, so the keys in BigFarm must equal the paths
        // the reader asks for. A new reader per pass keeps one pass from profiting from the last.
        FarmDataReader reader([&content](const std::string& path) { return content.files.at(path); },
                              Logging::NullLogger::Instance());
        auto set = reader.ReadFarmDataSet();
        // A reference into what the set holds, so the set has to stay in scope until the
        // conversion is done.
        const FarmData_SO& farm = *set->Farms().front();
        auto tasks = reader.ReadTasks(farm);
        const auto holder = FarmDataReader::TutorialHolder(farm);
        TasksUtility costs = MakeCosts();
        const auto table = Json::FieldBased::FromJson<TasksCostConfig>(content.costs);
        // The costs are loaded before Init receives them below; parsing the table is part of the
        // measured time.
        costs.InitTaskCostsData(&table);
        TaskConversionModule module(TaskConversionServices{});
        auto data = module.ConvertToTaskGroupCollection(holder.get(), farm.LocationsDataList(), tasks->Tasks());
        data->Init(&costs, {});
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(ReadAndConvertFarm)->Unit(benchmark::kMicrosecond);

void PlainJsonParseOfTheSameFiles(benchmark::State& state) {
    const Content& content = BigFarm();
    for (auto _ : state) {
        for (const auto& [path, text] : content.files) {
            // Leaves out the two scripts, so each pass parses four farm files and then the cost
            // table.
            if (path.ends_with(".json")) {
                benchmark::DoNotOptimize(Json::JsonText::Parse(text));
            }
        }
        benchmark::DoNotOptimize(Json::JsonText::Parse(content.costs));
    }
}
BENCHMARK(PlainJsonParseOfTheSameFiles)->Unit(benchmark::kMicrosecond);

struct Lookups {
    TasksUtility costs = MakeCosts();
    std::vector<TaskInfo> tasks;
    Lookups() {
        const auto table = Json::FieldBased::FromJson<TasksCostConfig>(BigFarm().costs);
        costs.InitTaskCostsData(&table);
        // The tasks are made from the rows themselves, so the lookups ask for tasks the table has.
        // The three names are dereferenced unchecked, which relies on BigFarm writing them in
        // every row.
        for (const auto& row : *table.costs) {
            TaskInfo& task = tasks.emplace_back();
            task.farm = *row.f;
            task.groupName = *row.l;
            task.name = *row.t;
        }
    }
};

void ShovelCost(benchmark::State& state) {
    static Lookups lookups;
    std::size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookups.costs.ShovelCost(&lookups.tasks[at]));
        // 37 and 200 share no factor, so the index runs 0, 37, 74, 111, 148, 185, 22 and so on
        // through all 200 tasks before it repeats, without walking the table in order.
        at = (at + 37) % lookups.tasks.size();
    }
}
BENCHMARK(ShovelCost);

void ChoiceCost(benchmark::State& state) {
    static Lookups lookups;
    ChoiceInfo option;
    // Option 2 has a plain price in the task JSON, unlike option 3, which is marked as rewarded by
    // ads.
    option.choiceID = 2;
    std::size_t at = 0;
    for (auto _ : state) {
        std::int32_t initial = 0, rechoice = 0, ordinal = 0;
        bool rewarded = false, onlyRv = false;
        benchmark::DoNotOptimize(
            lookups.costs.ChoiceCost(&lookups.tasks[at], option, initial, rechoice, rewarded, onlyRv, ordinal));
        benchmark::DoNotOptimize(initial);
        at = (at + 37) % lookups.tasks.size();
    }
}
BENCHMARK(ChoiceCost);

} // namespace
