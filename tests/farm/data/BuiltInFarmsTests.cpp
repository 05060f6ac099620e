/*
 * Checks the shipped farm content and the reader that loads it. The first fixture reads the real
 * resource files, converts each farm's tasks into indexed groups with the built-in cost table, and
 * tests rules that span several files, such as links between tasks, saved progress and the remote
 * tables. Farm data is read first, then the tasks of one farm, then they are converted and
 * initialised with the costs. The second fixture gives the same reader a small set of files in
 * memory, many of them damaged, to show what is left out and what fails the whole read.
 */
#include "FarmDataTestSupport.h"

#include "farm/data/FarmDataReader.h"
#include "farm/data/FarmExtensions.h"
#include "tasks/model/TasksUtility.h"

#include "features/config/schema/RewardsSchema.h"
#include "framework/json/FieldBasedJson.h"
#include "platform/assets/Asset.h"
#include "player/profile/ProfileTestSupport.h"
#include "support/BuildPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <set>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const std::filesystem::path Resources{TILLORA_RESOURCES_DIR};

template <typename T> T Table(const std::string& name) {
    return Json::FieldBased::FromJson<T>(Engine::AssetFiles::Read(Resources / "configuration" / (name + ".json")));
}

// The conversion fixture is a base class, so its logger exists before the reader member is built
// with it. The reader stays alive after the data set is read because the tasks of each farm are
// read later, on demand.
class BuiltInFarms : public ::testing::Test, public ConversionFixture {
protected:
    BuiltInFarms() : reader(FarmDataReader::FromFolder(Resources / FarmDataReader::BuiltInFolder), logger) {
        set = reader.ReadFarmDataSet();
    }
    // The farm's task data, converted and indexed with the built-in cost table.
    std::shared_ptr<TasksInfoData> Convert(const FarmData_SO& farm, const TasksUtility& costs) {
        const auto tasks = reader.ReadTasks(farm);
        const auto holder = FarmDataReader::TutorialHolder(farm);
        auto data = module->ConvertToTaskGroupCollection(holder.get(), farm.LocationsDataList(), tasks->Tasks());
        // Init receives the address of the costs, so the tests declare the costs before the data
        // and keep them longer. Messages from the indexing go through the module's log, where the
        // checks for errors see them.
        data->Init(&costs, [this](const std::string& message) { module->LogErrorMessage(message); });
        return data;
    }
    TasksUtility Costs() {
        TasksUtilityServices services;
        services.Logger = logger;
        // A fixed group keeps the costs the same on every run.
        services.PlayerDiffGroup = [] { return std::optional<std::string>("A"); };
        TasksUtility costs(std::move(services));
        const auto table = Table<TasksCostConfig>("costs_tasks_v2");
        costs.InitTaskCostsData(&table);
        return costs;
    }

    FarmDataReader reader;
    std::shared_ptr<FarmDataCollection_SO> set;
};

// Converts both main farms and ends by requiring that nothing was reported or logged on the way,
// so a defect that no single check names still fails the test.
TEST_F(BuiltInFarms, BothFarmsConvertWithoutADefect) {
    ASSERT_EQ(set->Farms().size(), 2u);
    EXPECT_EQ(set->Farms()[0]->FarmStringType(), "Venice");
    EXPECT_EQ(set->Farms()[1]->FarmStringType(), "Villa");
    ASSERT_EQ(set->Seasonals().size(), 1u);
    EXPECT_EQ(set->Seasonals()[0]->FarmStringType(), "SpringGarden");
    const auto costs = Costs();
    for (const FarmDataPtr& farm : set->Farms()) {
        SCOPED_TRACE(farm->FarmStringType());
        const auto data = Convert(*farm, costs);
        EXPECT_EQ(data->groups.size(), farm->LocationsDataList().size());
        // The ids come sorted, so the front is the farm's first batch, which must be 100.
        const auto batches = *data->GetAllBatchIdsSorted();
        ASSERT_FALSE(batches.empty());
        EXPECT_EQ(batches.front(), 100);
        EXPECT_GE(batches.size(), 3u);
        EXPECT_LE(batches.size(), 5u);
        // Counts the story tasks in the converted data, to be compared with the number the farm
        // itself declares.
        std::int32_t storyTasks = 0;
        for (const auto& group : data->groups) {
            EXPECT_EQ(group->farm, farm->FarmStringType());
            for (const auto& task : group->tasks) {
                storyTasks += task->isStoryTask ? 1 : 0;
                EXPECT_GE(costs.ShovelCost(task.get()), 1);
                EXPECT_LE(costs.ShovelCost(task.get()), 5);
                Story::StoryScriptRef script;
                // Each batch that holds a task must have a script.
                EXPECT_TRUE(data->TryGetBatchScript(task->batch, script)) << task->batch;
            }
        }
        EXPECT_EQ(storyTasks, farm->FarmTasks());
        // None_of being false means that at least one location is complex and has exactly two
        // sub-locations.
        EXPECT_FALSE(std::ranges::none_of(farm->LocationsDataList(), [](const auto& l) {
            return l->IsComplex() && l->LastTasksIDsOfSubLocation().size() == 2;
        })) << "a location with two sub-locations";
        EXPECT_TRUE(farm->FirstTutorialOfTheFarm() == "FirstTutorial_" + farm->FarmStringType());
    }
    EXPECT_THAT(ReportTexts(), IsEmpty());
    EXPECT_THAT(Errors(), IsEmpty());
}

// Every built-in task done is still done after the save is read again: no location is named in a way the
// profile's reader leaves out (a task of it would be offered and paid for again after each restart).
TEST_F(BuiltInFarms, EveryTaskDoneIsStillDoneAfterTheSaveIsReadAgain) {
    const auto costs = Costs();
    std::vector<FarmDataPtr> farms = set->Farms();
    // The seasonal farms are saved in the same profile, so they go through the same check.
    farms.insert(farms.end(), set->Seasonals().begin(), set->Seasonals().end());
    ProfileFixture profile;
    profile.profile->Initialize(profile.record);
    std::vector<std::pair<std::string, std::string>> done;
    for (const FarmDataPtr& farm : farms) {
        const auto data = Convert(*farm, costs);
        for (const auto& group : data->groups) {
            for (const auto& task : group->tasks) {
                profile.profile->AddTaskStatus(group->name, task->name, task->batch, farm->FarmStringType());
                profile.profile->SetTaskDone(group->name, task->name, farm->FarmStringType());
                done.emplace_back(farm->FarmStringType(), group->name + "/" + task->name);
            }
        }
    }
    // Keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GT(done.size(), 10u);
    // The saved text becomes the stored member, and the restarted profile reads it on Initialize.
    // What the loop checks has therefore been through the whole save and not just through memory.
    profile.store->member = profile.profile->Save(nullptr);
    profile.Restart();
    profile.profile->Initialize(profile.record);
    for (const auto& entry : done) {
        const std::string& farm = entry.first;
        const std::string& task = entry.second;
        const TaskStatusList* list = profile.profile->GetAllTaskStatusesForFarm(farm);
        // A farm with no status list at all counts as lost, so the null check comes first. Group
        // and task are joined with a slash, the same way as when the entry was recorded.
        const bool kept = list != nullptr && std::ranges::any_of(*list, [&](const Tillora::TaskStatus& status) {
                              return status.group + "/" + status.task == task && status.isCompleted;
                          });
        EXPECT_TRUE(kept) << farm << " " << task;
    }
}

// A location divided into sub-locations ends each of them with a task of its own, in a batch after the previous
// sub-location's end: a sub-location whose end shares the batch of the one before holds no task, and its
// progress counts nothing.
TEST_F(BuiltInFarms, EverySubLocationHasATask) {
    const auto costs = Costs();
    std::vector<FarmDataPtr> farms = set->Farms();
    farms.insert(farms.end(), set->Seasonals().begin(), set->Seasonals().end());
    for (const FarmDataPtr& farm : farms) {
        const auto data = Convert(*farm, costs);
        for (const LocationDataPtr& location : farm->LocationsDataList()) {
            if (!location->IsComplex()) {
                continue;
            }
            SCOPED_TRACE(farm->FarmStringType() + " " + location->LocationId());
            const auto group = data->GetTaskGroup(location->LocationId());
            ASSERT_NE(group, nullptr);
            // Batch ids are positive, so starting from 0 lets the first sub-location take in
            // everything up to its own end.
            std::int32_t previousEnd = 0;
            for (const std::string& last : location->LastTasksIDsOfSubLocation()) {
                SCOPED_TRACE(last);
                const auto end = std::ranges::find_if(group->tasks, [&](const auto& t) { return t->name == last; });
                ASSERT_NE(end, group->tasks.end()) << "the sub-location's last task is one of the location's";
                const std::int32_t batch = (*end)->batch;
                // Counts the tasks in batches after the previous end, up to and including this
                // one. With ends in batches 100 and 200 the ranges are 1 to 100 and 101 to 200. If
                // both ends were in 200, the second range would be empty and the count 0.
                EXPECT_GT(std::ranges::count_if(
                              group->tasks, [&](const auto& t) { return t->batch > previousEnd && t->batch <= batch; }),
                          0);
                EXPECT_GT(batch, previousEnd);
                previousEnd = batch;
            }
        }
    }
}

// A task whose options follow another task's choice finds that task in its own location (the only place the
// lookup searches) and has a slot for every option the other task offers: otherwise the choices popup opens on
// a slot that does not exist, shows no option and cannot be closed, and the farm cannot be finished.
TEST_F(BuiltInFarms, ATaskFollowingAnotherTasksChoiceHasASlotForEachOfItsOptions) {
    const auto costs = Costs();
    for (const FarmDataPtr& farm : set->Farms()) {
        const auto data = Convert(*farm, costs);
        for (const auto& group : data->groups) {
            for (const auto& task : group->tasks) {
                if (task->relatedTask.empty()) {
                    continue;
                }
                SCOPED_TRACE(farm->FarmStringType() + "/" + task->name + " follows " + task->relatedTask);
                const auto related =
                    std::ranges::find_if(group->tasks, [&](const auto& t) { return t->name == task->relatedTask; });
                ASSERT_NE(related, group->tasks.end()) << "not in the location " << group->name;
                // The limits start crossed over, so a followed task without options leaves lo
                // above hi. The assertion then stops the test before hi - lo is computed, which
                // would overflow with these starting values.
                std::int32_t lo = std::numeric_limits<std::int32_t>::max();
                std::int32_t hi = std::numeric_limits<std::int32_t>::min();
                for (const auto& slot : (*related)->choicesList) {
                    for (const auto& option : slot) {
                        lo = std::min(lo, option.choiceID);
                        hi = std::max(hi, option.choiceID);
                    }
                }
                ASSERT_LE(lo, hi) << "the followed task offers no choice";
                // The slots needed span the ids from lowest to highest: options 3, 4 and 5 need 5
                // - 3 + 1 = 3 slots. A gap in the ids still counts as a slot.
                EXPECT_GE(static_cast<std::int32_t>(task->choicesList.size()), hi - lo + 1);
            }
        }
    }
}

// Every row of the three remote tables names content that exists.
TEST_F(BuiltInFarms, TheRemoteTablesNameExistingContent) {
    const auto costs = Costs();
    std::map<std::string, std::shared_ptr<TasksInfoData>> farms;
    // Task ids of both farms go into one set, because the video table names a task by its id
    // alone, without a farm.
    std::set<std::string> taskIds;
    for (const FarmDataPtr& farm : set->Farms()) {
        farms[farm->FarmStringType()] = Convert(*farm, costs);
        for (const auto& group : farms[farm->FarmStringType()]->groups) {
            for (const auto& task : group->tasks) {
                taskIds.insert(task->name);
            }
        }
    }
    const auto table = Table<TasksCostConfig>("costs_tasks_v2");
    // An absent or empty table would make the loop below pass without checking a row, so it fails
    // here. The other two tables are guarded in the same way.
    ASSERT_TRUE(table.costs && !table.costs->empty());
    for (const TasksCostOverrideData& row : *table.costs) {
        SCOPED_TRACE(row.t.value_or(""));
        // Must stop the test when it fails, as the lookup below dereferences row.f. A row without
        // a farm turns into an empty name, which is no key of the map.
        ASSERT_TRUE(farms.contains(row.f.value_or("")));
        TasksInfoData::GroupPtr group;
        TasksInfoData::TaskPtr task;
        EXPECT_TRUE(farms[*row.f]->GetTaskInfoAndGroup(row.l.value_or(""), row.t.value_or(""), group, task));
    }
    const auto videos = Table<TasksRvCostConfig>("tasksCosts");
    ASSERT_TRUE(videos.tc && !videos.tc->empty());
    for (const TaskRvCostDto& entry : *videos.tc) {
        EXPECT_TRUE(taskIds.contains(entry.id.value_or(""))) << entry.id.value_or("");
    }
    const auto limits = Table<VistaraContentAvailabilityConfig>("vistara_content_availability");
    ASSERT_TRUE(limits.items && !limits.items->empty());
    for (const VistaraContentAvailabilityStateDto& limit : *limits.items) {
        EXPECT_EQ(limit.f, "Villa");
        EXPECT_TRUE(FarmExtensions::Contains(set.get(), limit.f.value_or("")));
        bool found = false;
        // Index 1 is the Villa, the farm each limit was just required to name.
        for (const auto& location : set->Farms()[1]->LocationsDataList()) {
            found = found || location->LocationOrderNumber() == limit.l;
        }
        EXPECT_TRUE(found) << "the limit's location " << limit.l;
    }
    EXPECT_THAT(ReportTexts(), IsEmpty());
}

// The reader over files held in memory.
class FarmFiles : public ::testing::Test, public ConversionFixture {
protected:
    // The function looks a path up in the map when the reader asks for it and throws for one that
    // is not there, so a missing file needs no more than a missing entry.
    FarmDataReader Reader() {
        return FarmDataReader(
            [this](const std::string& path) {
                const auto found = files.find(path);
                if (found == files.end()) {
                    throw FileNotFoundException("no file " + path);
                }
                return found->second;
            },
            logger);
    }
    // Farm A is sound but refers to a missing tutorial, a missing script and a script at an
    // absolute path. B has a number where its name should be, the third farm path climbs out of
    // the content, and S names no tasks file. One script is named twice in A to show that it is
    // shared.
    std::map<std::string, std::string> files{
        {"farms.json",
         R"({"version": "7", "farms": ["A/farm.json", "B/farm.json", "../C/farm.json"], "seasonals": ["S/farm.json"]})"},
        {"A/farm.json", R"({"farmStringType": "A", "tasksAsset": "tasks.json", "tutorials": ["t.json", "missing.json"],
                           "locations": [{"locationId": "L", "locationOrderNumber": 1, "locationPreScript": "s/pre.txt",
                                          "locationPostScript": "s/pre.txt", "locationTasksPreScript": "/etc/passwd",
                                          "locationTasksPostScript": "s/none.txt"}]})"},
        {"A/s/pre.txt", "@A say \"hello\""},
        {"A/t.json", R"({"name": "t", "batches": [{"batch": 100, "script": "s/pre.txt"}]})"},
        {"A/tasks.json",
         R"({"tasks": [{"ID": "x", "locationID": "L", "batchID": 100, "price": 2, "vistaraAnimation": 99,
                            "choices": [{"assetOptions": [{"StateId": 1, "choiceTintColor": [1, 0.5]}]}]}]})"},
        {"B/farm.json", R"({"farmStringType": 5})"},
        {"S/farm.json", R"({"farmStringType": "S"})"},
    };
};

// Damage stays local: a bad farm, tutorial or script is dropped and the rest of the set is still
// read.
TEST_F(FarmFiles, ADamagedFarmOrScriptIsLoggedAndLeftOut) {
    auto reader = Reader();
    const auto set = reader.ReadFarmDataSet();
    EXPECT_EQ(set->Version(), "7");
    ASSERT_EQ(set->Farms().size(), 1u) << "B is damaged and C lies outside the content";
    ASSERT_EQ(set->Seasonals().size(), 1u);
    const FarmData_SO& farm = *set->Farms()[0];
    const auto& location = *farm.LocationsDataList()[0];
    ASSERT_NE(location.LocationPreScript(), nullptr);
    EXPECT_EQ(location.LocationPreScript(), location.LocationPostScript()) << "one file is one script";
    EXPECT_EQ(location.LocationPreScript()->name, "pre.txt");
    EXPECT_EQ(location.LocationTasksPreScript(), nullptr);
    EXPECT_EQ(location.LocationTasksPostScript(), nullptr);
    EXPECT_EQ(farm.TutorialsDataList().size(), 1u);
    // One error each for farm B, the path that leaves the content, the missing tutorial, the
    // absolute script path and the missing script. They are counted before the tasks are read, so
    // that step cannot add to them.
    EXPECT_EQ(Errors().size(), 5u) << ::testing::PrintToString(Errors());

    const auto tasks = reader.ReadTasks(farm);
    ASSERT_EQ(tasks->Count(), 1u);
    // An animation number that is not known falls back to None and does not drop the task.
    EXPECT_EQ(tasks->Item(0)->vistaraAnimation, VistaraAnimation::None);
    // The file gives just two of the four channels, 1 and 0.5. The missing blue becomes 0 and the
    // missing alpha 1, so the colour stays opaque.
    EXPECT_EQ(tasks->Item(0)->choices[0].assetOptions[0].choiceTintColor, Engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(tasks->Item(0)->preScript, nullptr);
    // A farm without a tasks file is still part of the set, and the failure comes when its tasks
    // are asked for.
    EXPECT_THROW(reader.ReadTasks(*set->Seasonals()[0]), InvalidDataException);
}

// Unlike a single damaged farm, a damaged top file leaves nothing to go on with. Broken JSON, a
// list at the root, a text in place of the farm list and a missing file all end in the same
// exception.
TEST_F(FarmFiles, AnUnreadableDataSetFails) {
    for (const std::string text : {"{", "[]", R"({"farms": "A"})"}) {
        files["farms.json"] = text;
        auto reader = Reader();
        EXPECT_THROW(reader.ReadFarmDataSet(), InvalidDataException) << text;
    }
    files.erase("farms.json");
    auto reader = Reader();
    EXPECT_THROW(reader.ReadFarmDataSet(), InvalidDataException);
}

// Paths are resolved against the folder of the file that names them, so s/x.txt in A/farm.json is
// A/s/x.txt. The form is what counts: a/../x is refused although it would end up inside the
// folder, and so are empty parts, backslashes and an empty path.
TEST_F(FarmFiles, PathsStayInsideTheContent) {
    for (const std::string path : {"../x", "/x", "a/../x", "a//x", "./x", "a\\x", ""}) {
        EXPECT_THROW(FarmDataReader::Resolve("A/farm.json", path), InvalidDataException) << path;
    }
    EXPECT_EQ(FarmDataReader::Resolve("A/farm.json", "s/x.txt"), "A/s/x.txt");
    EXPECT_EQ(FarmDataReader::Resolve("farms.json", "A/farm.json"), "A/farm.json");
}

} // namespace
