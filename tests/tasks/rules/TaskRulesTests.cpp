// Next tasks, the farm-start repairs, the related choice and the farm-wide task index.

#include "TaskRulesTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Keeps the order of the tasks, so comparisons also check the order in which they are offered.
std::vector<std::string> Names(const std::vector<TaskRules::TaskPtr>& tasks) {
    std::vector<std::string> names;
    for (const auto& task : tasks)
        names.push_back(task->name);
    return names;
}

// A finished and collected a1 of batch 100 reads "a1@100 done collected", an open one "a1@100".
// Group and availability are not part of the text, so a test that depends on them has to check
// them separately.
std::vector<std::string> StatusTexts(const std::vector<TaskStatus>& statuses) {
    std::vector<std::string> texts;
    for (const auto& s : statuses) {
        texts.push_back(s.task + "@" + std::to_string(s.batch) + (s.isCompleted ? " done" : "") +
                        (s.isCollected ? " collected" : ""));
    }
    return texts;
}

// Batch 1 holds "zero", 100 "a1" "a2", 101 "b1", 102 "c1".
std::vector<TaskRow> FourBatches() {
    return {{"Square", "zero", 1},
            {"Square", "a1", 100},
            {"Square", "a2", 100},
            {"Harbor", "b1", 101},
            {"Harbor", "c1", 102}};
}

// A player without statuses starts at batch 100 although the data also holds batch 1, which is
// only the fallback when no later batch exists. In the second case a2 has no status at all and is
// still offered as part of the held batch, so newBatch stays false.
TEST(TaskRules, GetNextTasksOpensTheBatchThePlayerHasReached) {
    struct Case {
        const char* name;
        std::vector<TaskRow> rows;
        std::vector<TaskStatus> statuses;
        std::vector<std::string> expected;
        bool newBatch;
        std::int32_t batch;
        std::string location;
    };
    const std::vector<Case> cases = {
        {"no status opens batch 100", FourBatches(), {}, {"a1", "a2"}, true, 100, "Square"},
        {"an open task of the held batch",
         FourBatches(),
         {Status("Square", "a1", 100, true)},
         {"a2"},
         false,
         100,
         "Square"},
        {"100 and 101 done give the next batch",
         FourBatches(),
         {Status("Square", "a1", 100, true), Status("Square", "a2", 100, true), Status("Harbor", "b1", 101, true)},
         {"c1"},
         true,
         102,
         "Harbor"},
        {"no next batch asks batch 1",
         {{"Square", "zero", 1}, {"Square", "a1", 100}, {"Harbor", "b1", 101}},
         {Status("Square", "a1", 100, true), Status("Harbor", "b1", 101, true)},
         {"zero"},
         true,
         1,
         "Square"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesFixture f;
        f.SetStatuses(c.statuses);
        auto data = BuildData(c.rows);
        bool newBatch = false;
        std::int32_t batch = 0;
        std::string location;
        // Empty but not null: a null list means that no task is offered, as the next test shows.
        const std::vector<TaskRules::TaskPtr> none;
        EXPECT_EQ(Names(f.rules->GetNextTasks(newBatch, batch, location, *data, &none)), c.expected);
        EXPECT_EQ(newBatch, c.newBatch);
        EXPECT_EQ(batch, c.batch);
        EXPECT_EQ(location, c.location);
    }
}

TEST(TaskRules, WithoutTaskListNoTaskIsOffered) {
    RulesFixture f;
    auto data = BuildData(FourBatches());
    // The outputs start with values that differ from the expected ones, which shows that the call
    // resets them: the flag to false, the batch to -1 and the location to empty.
    bool newBatch = true;
    std::int32_t batch = 0;
    std::string location = "x";
    EXPECT_TRUE(f.rules->GetNextTasks(newBatch, batch, location, *data, nullptr).empty());
    EXPECT_FALSE(newBatch);
    EXPECT_EQ(batch, -1);
    EXPECT_EQ(location, "");
}

// The data moved a1 and a2 from batch 3 to 4 and their statuses follow, keeping both flags. The
// status of x has no task in the data, so it keeps its 3. Two repairs lead to one save.
TEST(TaskRules, ChangedBatchNumbersAreRepairedAndSavedOnce) {
    RulesFixture f;
    f.SetStatuses({Status("Square", "a1", 3, true, true), Status("Square", "a2", 3, true, true),
                   Status("Gone", "x", 3, true, true)});
    auto data = BuildData({{"Square", "a1", 4}, {"Square", "a2", 4}});
    f.rules->FixVistaraTaskStatusBatches(*data);
    EXPECT_THAT(StatusTexts(f.Statuses()),
                ElementsAre("a1@4 done collected", "a2@4 done collected", "x@3 done collected"));
    EXPECT_EQ(f.saves, 1);
    EXPECT_THAT(f.Messages(), Contains("Batches mismatch fixed."));

    // The statuses now agree with the data, so the second call must leave the save counter at 1.
    f.rules->FixVistaraTaskStatusBatches(*data);
    EXPECT_EQ(f.saves, 1) << "nothing to repair, nothing saved";
}

// The open a1 is completed in place, and the tasks without a status are appended in data order,
// batch 1 included. Five changed or added statuses cost one reload of the farm scene and one save.
TEST(TaskRules, AFinishedFarmHasEveryTaskCompletedAndCollected) {
    RulesFixture f;
    f.SetStatuses({Status("Square", "a1", 100, false)});
    // This mark is what makes the open and missing tasks count as done; a1 itself was left open
    // above.
    f.player().SetFarmCompleted("Venice");
    auto data = BuildData(FourBatches());
    f.rules->HandleOldTasks(*data, "Venice");
    EXPECT_THAT(StatusTexts(f.Statuses()),
                ElementsAre("a1@100 done collected", "zero@1 done collected", "a2@100 done collected",
                            "b1@101 done collected", "c1@102 done collected"));
    EXPECT_THAT(f.host.calls, ElementsAre("LoadVistaraState"));
    EXPECT_EQ(f.saves, 1);
}

// Completion reaches batch 102, and c1 of batch 103 has no status, so the player cannot have done
// it. It is added as open, and the open statuses of 104 and 105 are removed, since those batches
// come after one that is not finished.
TEST(TaskRules, AMissingTaskAboveTheCompletedBatchReopensItsBatchAndDropsLaterOnes) {
    RulesFixture f;
    f.SetStatuses({Status("Square", "a1", 101, true, true), Status("Square", "a2", 102, true, true),
                   Status("Harbor", "d1", 104, false), Status("Harbor", "e1", 105, false)});
    auto data = BuildData({{"Square", "a1", 101},
                           {"Square", "a2", 102},
                           {"Harbor", "c1", 103},
                           {"Harbor", "d1", 104},
                           {"Harbor", "e1", 105}});
    f.rules->HandleOldTasks(*data, "Venice");
    EXPECT_THAT(StatusTexts(f.Statuses()), ElementsAre("a1@101 done collected", "a2@102 done collected", "c1@103"));
}

// A repaired task takes a look it has: its first option when it has choices (none of which need be 1), else
// state 1; the next start finds the repaired look carried and repairs nothing.
TEST(TaskRules, ACompletedTaskWithAWrongOrMissingObjectStateGetsItsFirstOptionOnce) {
    RulesFixture f;
    f.SetStatuses({Status("Square", "a1", 100, true, true), Status("Square", "a2", 100, true, true),
                   Status("Square", "a3", 100, true, true), Status("Square", "a4", 100, true, true)});
    f.player().AddVistaraSafe(StateData("a1", 7));  // none of its options
    f.player().AddVistaraSafe(StateData("a2", 11)); // one of its options: kept
    auto data = BuildData({{"Square", "a1", 100, {10, 11}},
                           {"Square", "a2", 100, {10, 11}},
                           {"Square", "a3", 100},
                           {"Square", "a4", 100, {20, 21}}}); // a4 has no record
    TasksInfoData::GroupPtr group;
    // An ASSERT, because `group` is filled by this call and dereferenced right after it.
    ASSERT_TRUE(f.rules->InitialTasksCheck(group, *data));
    EXPECT_EQ(group->name, "Square");
    const auto& states = f.player().VistaraState();
    // 7 is not among a1's options 10 and 11, so the first one replaces it. a3 has neither options
    // nor a record and gets 1; a4 has options but no record and gets 20.
    EXPECT_EQ(states.at("a1").stateId, 10);
    EXPECT_EQ(states.at("a2").stateId, 11);
    EXPECT_EQ(states.at("a3").stateId, 1);
    EXPECT_EQ(states.at("a4").stateId, 20);
    // Three looks were repaired, but the farm scene is reloaded once.
    EXPECT_THAT(f.host.calls, ElementsAre("LoadVistaraState"));

    // Stands for the next start. The list of calls is not cleared in between, so one entry still
    // means that no second reload happened.
    ASSERT_TRUE(f.rules->InitialTasksCheck(group, *data));
    EXPECT_THAT(f.host.calls, ElementsAre("LoadVistaraState")) << "the next start repairs nothing";
    EXPECT_EQ(f.player().VistaraState().at("a1").stateId, 10);
}

// The tasks file may spell a location's id in other letter case than the location (they are joined ignoring
// case); a status is the location's and found by its name, so no second status joins the list.
TEST(TaskRules, HandleOldTasksFindsAStatusWhoseLocationTheTasksFileSpellsInOtherCase) {
    RulesFixture f;
    f.SetStatuses({Status("Square", "a1", 100, true), Status("Harbor", "b1", 101, true)});
    auto data = BuildData({{"Square", "a1", 100}, {"Square", "a2", 100}, {"Harbor", "b1", 101}});
    // Changed after the data is built, so only the tasks carry the other spelling; the groups keep
    // "Square" and "Harbor".
    for (const auto& group : data->groups) {
        for (const auto& task : group->tasks) {
            task->groupName = group->name == "Square" ? "square" : "HARBOR";
        }
    }
    f.rules->HandleOldTasks(*data, "Venice");
    // a1 and b1 are matched in spite of the spelling and stay as they were. Only a2 is new: its
    // batch 100 lies below the completed 101, so it is added as done and collected, unlike a
    // missing task above the completed batch, which is added as open.
    EXPECT_THAT(StatusTexts(f.Statuses()), ElementsAre("a1@100 done", "b1@101 done", "a2@100 done collected"));
    EXPECT_EQ(f.Statuses()[2].group, "Square") << "a new status names the location as the profile does";
}

// The result is an index counted from the smallest option, 10: a saved 11 gives 1. A saved 15
// would give 5 and is held at the last index, 2; a saved 3 would give -7 and is held at 0. No
// saved state also gives 0.
TEST(TaskRules, GetRelatedChoiceIdIsTheSavedStateFromTheSmallestOption) {
    struct Case {
        std::optional<std::int32_t> saved;
        std::int32_t expected;
    };
    for (const Case c : {Case{11, 1}, Case{15, 2}, Case{std::nullopt, 0}, Case{3, 0}}) {
        RulesFixture f;
        if (c.saved)
            f.player().AddVistaraSafe(StateData("fence", *c.saved));
        auto data = BuildData({{"Square", "fence", 100, {10, 11, 12}}});
        EXPECT_EQ(f.rules->GetRelatedChoiceId("fence", "Square", *data), c.expected) << c.saved.value_or(-1);
    }
    RulesFixture f;
    auto data = BuildData({{"Square", "fence", 100, {10, 11, 12}}});
    // An empty task name gives 0 before any state is involved.
    EXPECT_EQ(f.rules->GetRelatedChoiceId("", "Square", *data), 0);
    f.player().AddVistaraSafe(StateData("plain", 4));
    EXPECT_EQ(f.rules->GetRelatedChoiceId("plain", "Square", *data), 4) << "a task the data lacks gives the state";
}

// The first lookup builds the index from the data passed in, and later lookups for the same farm
// reuse it. That is why a1 is still found under its old name after the rename, and why changed
// data of the same farm does not show up by itself.
TEST(TaskRules, TheTaskIndexIsKeptForTheSameFarmAndRebuiltForAnother) {
    RulesFixture f;
    auto venice = BuildData({{"Square", "a1"}, {"Harbor", "b1"}});
    auto villa = BuildData({{"Gate", "g1"}}, "Villa");
    std::string location;
    ASSERT_TRUE(f.rules->TryGetLocationNameForTask("Venice", *venice, "b1", location));
    EXPECT_EQ(location, "Harbor");
    venice->groups.front()->tasks.front()->name = "renamed"; // same farm, same group count: index kept
    EXPECT_TRUE(f.rules->TryGetLocationNameForTask("Venice", *venice, "a1", location));
    // A failed lookup also empties `location`, so the value of the previous call does not survive.
    EXPECT_FALSE(f.rules->TryGetLocationNameForTask("Villa", *villa, "a1", location)) << "another farm starts empty";
    EXPECT_EQ(location, "");
    // Takes no data: it answers from the index the last lookup left, here the one of Villa. The
    // single entry below confirms that the groups of Venice are gone.
    EXPECT_TRUE(f.rules->IsTaskNameContainedInALocation("g1", "Gate"));
    EXPECT_EQ(f.rules->FarmTasksDict().size(), 1u);
}

// The status "gone" has no task in the data. It is left out of the result and sets off the repair
// through the host, with 100, the batch of the finished a1.
TEST(TaskRules, AStatusWhoseTaskIsGoneRunsTheIntegrityRepairOncePerFarmStart) {
    RulesFixture f;
    f.SetStatuses({Status("Square", "a1", 100, true), Status("Old", "gone", 101, false)});
    auto data = BuildData({{"Square", "a1", 100}, {"Square", "a2", 102}});
    const auto tasks = f.rules->GetTaskInfos(f.Statuses(), *data, "Venice");
    EXPECT_THAT(Names(tasks), ElementsAre("a1"));
    EXPECT_THAT(f.host.calls, ElementsAre("CheatTaskBatchedChanged 100", "ContinueVistara"));
    // The fake host changes nothing when called, so a count that stays at two shows that the
    // repair is not requested again.
    f.rules->GetTaskInfos(f.Statuses(), *data, "Venice");
    EXPECT_EQ(f.host.calls.size(), 2u);
    EXPECT_TRUE(f.rules->GetTaskInfos(f.Statuses(), *data, "Villa").empty()) << "not the current farm";
}

// An unknown task gives null and leaves `current` null. A known one is returned, its group is
// passed out and becomes the player's current category, and an open status joins the list.
TEST(TaskRules, AddTaskAndFarmCompletion) {
    RulesFixture f;
    f.SetStatuses({Status("Square", "a1", 100, true)});
    auto data = BuildData(FourBatches());
    TaskRules::TaskPtr current;
    TaskRules::GroupPtr group;
    EXPECT_EQ(f.rules->AddTask("Square", "nope", *data, current, group), nullptr);
    EXPECT_EQ(current, nullptr);
    ASSERT_NE(f.rules->AddTask("Harbor", "b1", *data, current, group), nullptr);
    EXPECT_EQ(group->name, "Harbor");
    EXPECT_EQ(f.player().CurrentTaskCategory(), "Harbor");
    EXPECT_THAT(StatusTexts(f.Statuses()), ElementsAre("a1@100 done", "b1@101"));

    // The first call marks the farm although b1 is still open. The second finds the mark and
    // returns false, so the host hears of a new farm only once.
    EXPECT_TRUE(f.rules->MarkFarmAsCompleted(*data, "Venice"));
    EXPECT_FALSE(f.rules->MarkFarmAsCompleted(*data, "Venice"));
    EXPECT_THAT(f.host.calls, ElementsAre("PushNewFarmStartedEvent"));
    // a1 was done but not collected before; marking the farm collects it.
    EXPECT_TRUE(f.Statuses().front().isCollected);
}

// Each text has 10 characters. Nine of them with 8 one-character separators make 98, and the tenth
// would bring the buffer to 109. So the 98 characters move to a chunk as they are, and the tenth
// text starts a new buffer without being split.
TEST(TasksEventsHelper, AFullBufferMovesToTheChunks) {
    TasksEventsHelper helper;
    for (int i = 0; i < 10; ++i)
        helper.AddData("step" + std::to_string(i) + "_____");
    ASSERT_EQ(helper.Chunks().size(), 1u);
    EXPECT_EQ(helper.Chunks().front().size(), 98u);
    EXPECT_EQ(helper.Text(), "step9_____");
    // Empties both the finished chunks and the text still being collected.
    helper.Clear();
    EXPECT_TRUE(helper.Chunks().empty());
    EXPECT_EQ(helper.Text(), "");
}

} // namespace
} // namespace Corvella::Tillora::Testing
