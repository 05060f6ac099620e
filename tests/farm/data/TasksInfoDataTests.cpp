/*
 * Tests the converted data once Init has indexed it: batch lookups, lookups by name, option
 * ordinals and the removal of repeated names. The tests build their data through the fixture's
 * Farm, which runs a real conversion, and then call Init with an optional cost table and a report
 * callback. Lookups before Init find nothing, unless the module was given a late indexing hook
 * that calls Init on demand. Init also changes the data: it drops repeated groups and tasks and
 * fills in ordinals and prices.
 */
#include "FarmDataTestSupport.h"

#include "features/segments/DefaultSegmentQuery.h"
#include "tasks/model/TasksUtility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Adds a cost table, a report callback and a short way to converted but not yet indexed data.
class TasksInfoDataTest : public ::testing::Test, public ConversionFixture {
protected:
    // Without a table InitTaskCostsData is not called at all, which gives other ordinals than a
    // table that lacks the task.
    TasksUtility Costs(std::optional<std::string> group, std::vector<TasksCostOverrideData> rows,
                       bool withTable = true) {
        TasksUtilityServices services;
        services.Logger = logger;
        services.PlayerDiffGroup = [group] { return group; };
        TasksUtility costs(std::move(services));
        if (withTable) {
            TasksCostConfig config;
            config.costs = std::move(rows);
            // The config ends with this block, so the callee may not keep the pointer.
            costs.InitTaskCostsData(&config);
        }
        return costs;
    }
    // Sends the messages of Init through the module, so that ReportTexts sees them. The callback
    // captures this and must not outlive the fixture.
    TasksInfoData::Report Reporter() {
        return [this](const std::string& message) { module->LogErrorMessage(message); };
    }
    // Returns the data before Init, so each test decides when and with which costs it is indexed.
    // The tutorials live only for the conversion.
    std::shared_ptr<TasksInfoData> Farm(std::vector<std::shared_ptr<const TaskData_SO>> tasks,
                                        std::vector<LocationDataPtr> locations = {}) {
        // An empty list means the one default location Square, so tests about tasks need not name
        // it.
        if (locations.empty()) {
            locations = {Location("Square", 1)};
        }
        auto holder = Tutorials();
        return Convert(locations, tasks, &holder);
    }
    static std::vector<std::int32_t> Ordinals(const std::vector<ChoiceInfo>& slot) {
        std::vector<std::int32_t> ordinals;
        for (const auto& option : slot) {
            ordinals.push_back(option.ordinal);
        }
        return ordinals;
    }
};

TEST_F(TasksInfoDataTest, BatchLookups) {
    // Batches are given out of order and 5 twice, so the test covers both sorting and merging of
    // ids.
    auto data = Farm({TaskAsset("a", "Square", 5), TaskAsset("b", "Square", 1), TaskAsset("c", "Square", 9),
                      TaskAsset("d", "Square", 7), TaskAsset("e", "Square", 5)});
    EXPECT_EQ(data->GetNextBatch(5), 0) << "nothing before Init";
    EXPECT_FALSE(data->GetAllBatchIdsSorted().has_value());
    EXPECT_THAT(data->GetBatch(5), IsEmpty());
    data->Init(nullptr, Reporter());
    EXPECT_TRUE(data->WasInitialized());
    // Gives the smallest batch above the argument, which need not be a batch itself: 5 gives 7 and
    // -3 gives 1. After the last one, 9, the answer is 0.
    EXPECT_EQ(data->GetNextBatch(5), 7);
    EXPECT_EQ(data->GetNextBatch(9), 0);
    EXPECT_EQ(data->GetNextBatch(-3), 1);
    EXPECT_THAT(*data->GetAllBatchIdsSorted(), ElementsAre(1, 5, 7, 9));
    EXPECT_THAT(data->batchIndices, ElementsAre(1, 5, 7, 9));
    // Tasks of one batch keep their asset order, a before e.
    const auto five = data->GetBatch(5);
    ASSERT_EQ(five.size(), 2u);
    EXPECT_EQ(five[0]->name, "a");
    EXPECT_EQ(five[1]->name, "e");
    // A number between two batches gives an empty list, not the nearest batch.
    EXPECT_THAT(data->GetBatch(6), IsEmpty());
}

TEST_F(TasksInfoDataTest, LookupsFindGroupsAndTasksByExactName) {
    auto data =
        Farm({TaskAsset("a", "Square"), TaskAsset("b", "Harbor")}, {Location("Square", 1), Location("Harbor", 2)});
    data->Init(nullptr, Reporter());
    TasksInfoData::GroupPtr group;
    TasksInfoData::TaskPtr task;
    EXPECT_TRUE(data->GetTaskInfoAndGroup("Harbor", "b", group, task));
    EXPECT_EQ(task->name, "b");
    EXPECT_EQ(group->name, "Harbor");
    // Task a exists, but in Square. The search stays inside the named group, and the task output
    // is reset to null.
    EXPECT_FALSE(data->GetTaskInfoAndGroup("Harbor", "a", group, task));
    EXPECT_EQ(group->name, "Harbor") << "the group is found even when the task is not";
    EXPECT_EQ(task, nullptr);
    // Names must match in case here, unlike during conversion, where a task joins its location
    // whatever the case.
    EXPECT_FALSE(data->GetTaskInfoAndGroup("harbor", "b", group, task));
    EXPECT_EQ(group, nullptr);
    EXPECT_EQ(data->GetTaskGroup("Square")->name, "Square");
    EXPECT_EQ(data->GetTaskGroup("Nowhere"), nullptr);
}

TEST_F(TasksInfoDataTest, ALookupTooEarlyLogsAndRunsTheLateIndexing) {
    auto data = Farm({TaskAsset("a", "Square")});
    TasksInfoData::GroupPtr group;
    TasksInfoData::TaskPtr task;
    // Neither Init nor a hook has run, so the lookup fails and logs an error even though the task
    // exists.
    EXPECT_FALSE(data->GetTaskInfoAndGroup("Square", "a", group, task));
    EXPECT_THAT(Errors(), ElementsAre("GetTaskInfoAndGroup called too early"));
    EXPECT_EQ(data->GetTaskGroup("Square"), nullptr);

    int indexed = 0;
    // Set before the second conversion, because the data made there is what carries the hook; the
    // data above was converted without it.
    module->SetLateIndexing([&indexed](TasksInfoData& late) {
        ++indexed;
        // The hook has to call Init itself. No report callback is needed, as the data has no
        // repeated names.
        late.Init(nullptr, {});
    });
    auto hooked = Farm({TaskAsset("a", "Square")});
    // The first lookup runs the hook and succeeds in the same call. The second finds the data
    // indexed, so the count stays at 1.
    EXPECT_TRUE(hooked->GetTaskInfoAndGroup("Square", "a", group, task));
    EXPECT_TRUE(hooked->GetTaskInfoAndGroup("Square", "a", group, task));
    EXPECT_EQ(indexed, 1);
}

// Option ordinals after indexing: no table leaves them at 0; a table lacking the task, or a row for it without
// option values for every group, numbers them by their place in the slot; a full row takes them from the
// row's list.
TEST_F(TasksInfoDataTest, OptionOrdinalsAfterIndexing) {
    TasksCostOverrideData full;
    full.f = "Venice";
    full.l = "Square";
    full.t = "a";
    // Four values for each option, with the id first and the first price second: option 3 at 300,
    // then option 1 at 100. Option 2 is absent.
    full.a = std::vector<std::int32_t>{3, 300, 30, 0, 1, 100, 10, 2};
    // An empty list still counts as given. Only an unset one, as in partial below, makes the row
    // incomplete.
    full.b = std::vector<std::int32_t>{};
    full.c = std::vector<std::int32_t>{};
    TasksCostOverrideData partial = full;
    partial.c.reset();
    TasksCostOverrideData other = full;
    // Differs from the full row only in the task name, so the table exists but has no row for task
    // a.
    other.t = "elsewhere";

    struct Case {
        const char* name;
        // Unset means that no table is loaded, which differs from a table without a fitting row.
        std::optional<std::vector<TasksCostOverrideData>> table;
        std::vector<std::int32_t> ordinals;
        std::vector<std::int32_t> prices;
        std::vector<bool> onlyRv;
    };
    const std::vector<Case> cases{
        {"no table", std::nullopt, {0, 0, 0}, {10, 20, 30}, {false, false, false}},
        {"table lacks the task", std::vector{other}, {1, 2, 3}, {10, 20, 30}, {false, false, false}},
        {"row without c", std::vector{partial}, {1, 2, 3}, {10, 20, 30}, {false, false, false}},
        // Options 1 and 3 are listed (3 first); option 2 keeps its price and its ordinal.
        {"full row", std::vector{full}, {2, 0, 1}, {100, 20, 300}, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since Init writes ordinals and prices into the converted data.
        auto task = TaskAsset("a", "Square");
        task->choices = {Slot({1, 2, 3})};
        auto data = Farm({task});
        // Player group A makes the full row's list a apply. Option 3 is listed first and gets
        // ordinal 1, option 1 gets 2, and option 2 keeps 0, so the slot reads {2, 0, 1}.
        auto costs = Costs("A", c.table.value_or(std::vector<TasksCostOverrideData>{}), c.table.has_value());
        data->Init(&costs, Reporter());
        const auto& slot = data->groups[0]->tasks[0]->choicesList[0];
        EXPECT_EQ(Ordinals(slot), c.ordinals);
        EXPECT_EQ(
            (std::vector<std::int32_t>{slot[0].initialCoinCost, slot[1].initialCoinCost, slot[2].initialCoinCost}),
            c.prices);
        EXPECT_EQ((std::vector<bool>{slot[0].isOnlyRv, slot[1].isOnlyRv, slot[2].isOnlyRv}), c.onlyRv);
    }
}

TEST_F(TasksInfoDataTest, ARepeatedNameIsReportedAndTheFirstKeptAndCountedOnce) {
    auto first = TaskAsset("a", "Square", 100);
    // The other batch and display name make it visible which of the two was kept. Conversion sorts
    // by batch, so the one with 100 comes first.
    auto repeated = TaskAsset("a", "Square", 101);
    repeated->displayName = "second a";
    auto data = Farm({first, repeated, TaskAsset("b", "Square")},
                     {Location("Square", 1), Location("Square", 2), Location("Harbor", 3)});
    // Removes what the conversion itself sent, so that only the reports of Init are compared.
    analytics->Clear();
    data->Init(nullptr, Reporter());
    EXPECT_THAT(ReportTexts(),
                ElementsAre("[TASKS DATA ERROR] Task a is defined twice in Square, the first one is kept",
                            "[TASKS DATA ERROR] Location Square is defined twice, the first one is kept"));
    TasksInfoData::GroupPtr group;
    TasksInfoData::TaskPtr task;
    ASSERT_TRUE(data->GetTaskInfoAndGroup("Square", "a", group, task));
    // The description comes from the display name, so "a name" identifies the first asset and not
    // "second a".
    EXPECT_EQ(task->description, "a name");
    EXPECT_EQ(group, data->groups[0]);
    EXPECT_NE(data->GetTaskGroup("Harbor"), nullptr);
    EXPECT_EQ(data->GetBatch(100).size(), 2u) << "a and b of the first Square";
    // The dropped task was the only one in batch 101, so nothing may be left there.
    EXPECT_THAT(data->GetBatch(101), IsEmpty());
    // The repeated names leave the data too, so the totals over the groups and their tasks count each once.
    ASSERT_EQ(data->groups.size(), 2u);
    EXPECT_EQ(data->groups[1]->name, "Harbor");
    ASSERT_EQ(data->groups[0]->tasks.size(), 2u);
    EXPECT_EQ(data->groups[0]->tasks[1]->name, "b");
    // A second indexing finds nothing more to report.
    analytics->Clear();
    // The first Init took the repeats out of the lists themselves, so running it again is allowed
    // and reports nothing.
    data->Init(nullptr, Reporter());
    EXPECT_THAT(ReportTexts(), IsEmpty());
}

} // namespace
