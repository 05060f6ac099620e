// Progress counts of complex locations and farms, the level-complete offer, and running a task.

#include "TaskRulesTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Reports Venice as the current farm and leaves both optional answers empty, which matches the one
// farm ComplexFixture puts in its data set.
class FixedSwitchController final : public IVistaraSwitchController {
public:
    std::string CurrentFarmType() const override { return "Venice"; }
    std::optional<std::string> SeasonalRoomFarmType() const override { return std::nullopt; }
    std::optional<std::int64_t> ActiveFarmShovelsNeed() const override { return std::nullopt; }
};

// Stands for the caller's completion object; the story test compares its address with the one the
// story runner received.
class CountingCompletion final : public ICompletionAware {
public:
    void SetCompleted() override { ++count; }
    int count = 0;
};

// "Barn" has one task per batch 101..105, sub-locations ending at t101, t103, t105.
struct ComplexFixture : RulesFixture {
    // The base constructor has already built a player on Venice and a set of rules without content
    // or farm data. This adds the farm side: one farm with one complex location.
    ComplexFixture() {
        std::vector<TaskRow> rows;
        for (int b = 101; b <= 105; ++b)
            rows.push_back({"Barn", "t" + std::to_string(b), b});
        data = BuildData(rows);
        auto location = std::make_shared<LocationData_SO>();
        location->_locationId = "Barn";
        location->_farmType = "Venice";
        location->_isComplex = true;
        // Sub-locations are given by the id of their last task. Through the batches of those tasks
        // the list splits the location into 101, then 102 to 103, then 104 to 105.
        location->_lastTasksIDsOfSubLocation = {"t101", "t103", "t105"};
        auto farm = std::make_shared<FarmData_SO>();
        farm->_farmStringType = "Venice";
        farm->_locationsDataList = {location};
        dataSet =
            std::make_shared<FarmDataCollection_SO>("1", std::vector<FarmDataPtr>{farm}, std::vector<FarmDataPtr>{});
        ContentControllerServices services;
        services.FarmDataSet = dataSet;
        services.SwitchController = [this] { return switchController; };
        content = std::make_unique<ContentController>(std::move(services));
    }
    // Builds rules that know the content and the farm data, which the inherited `rules` member
    // does not. The services hold pointers into the fixture, so the result must not outlive it.
    // Host, analytics and story runner are left unset, so use it for counts and names and not for
    // running tasks.
    std::unique_ptr<TaskRules> Rules() {
        TaskRulesServices services;
        services.Logger = loggerFactory->CreateLogger("Tasks");
        services.PlayerProfile = [this] { return profile.profile.get(); };
        services.Content = content.get();
        services.FarmData = [this]() -> const IFarmDataSet* { return dataSet.get(); };
        return std::make_unique<TaskRules>(std::move(services));
    }
    // Replaces the player's whole status list. Task names are derived from the batch, so {101,
    // 102} gives t101 and t102 as done, and the other tasks get no status at all.
    void Complete(std::vector<int> batches) {
        std::vector<TaskStatus> statuses;
        for (int b : batches)
            statuses.push_back(Status("Barn", "t" + std::to_string(b), b, true));
        SetStatuses(statuses);
    }
    std::shared_ptr<TasksInfoData> data;
    std::shared_ptr<FarmDataCollection_SO> dataSet;
    std::shared_ptr<FixedSwitchController> switchController = std::make_shared<FixedSwitchController>();
    std::unique_ptr<ContentController> content;
};

// The flag decides what happens when the last batch of a sub-location has just been finished. With
// it the next sub-location becomes current; without it the finished one stays current. After 101
// to 103 both answers happen to be 2, but they count different tasks: t104 and t105 with the flag,
// t102 and t103 without.
TEST(TaskCounts, TheCurrentSubLocationFollowsTheLastCompletedBatch) {
    struct Case {
        std::vector<int> completed;
        bool showNext;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {{}, true, 1},                        // first sub-location: up to 101
        {{101, 102, 103}, true, 2},           // third: 104, 105
        {{101, 102, 103}, false, 2},          // second: 102, 103
        {{101}, false, 1},                    // 101 not passed without the flag
        {{101, 102, 103, 104, 105}, true, 2}, // all passed: the last, never beyond
    };
    // A new fixture for each case keeps the statuses of one case out of the next.
    for (const Case& c : cases) {
        ComplexFixture f;
        f.Complete(c.completed);
        auto rules = f.Rules();
        EXPECT_EQ(rules->GetTasksCountInLocation("Barn", *f.data, c.showNext), c.expected)
            << c.completed.size() << " done, flag " << c.showNext;
    }
    ComplexFixture f;
    // A location id the farm does not have gives 0 instead of failing.
    EXPECT_EQ(f.Rules()->GetTasksCountInLocation("Nowhere", *f.data, true), 0);
}

// Without the flag the first sub-location is still current, and its three finished tasks share
// batch 101, hence 3. With the flag the walk moves on to 102 and 103, where nothing is done, hence
// 0. Together the two calls show that a batch with several tasks is counted by task and not by
// batch.
TEST(TaskCounts, TheCompletedWalkOfAComplexLocation) {
    // 101 ends the first sub-location; three tasks of 101 done and the fourth (102) not.
    ComplexFixture f;
    // Takes the place of the fixture's table, but still holds t101, t103 and t105, the ids the
    // location names as its boundaries.
    f.data = BuildData({{"Barn", "t101a", 101},
                        {"Barn", "t101b", 101},
                        {"Barn", "t101", 101},
                        {"Barn", "t102", 102},
                        {"Barn", "t103", 103},
                        {"Barn", "t105", 105}});
    f.SetStatuses(
        {Status("Barn", "t101a", 101, true), Status("Barn", "t101b", 101, true), Status("Barn", "t101", 101, true)});
    auto rules = f.Rules();
    EXPECT_EQ(rules->GetCompletedTasksCountInLocation("Barn", *f.data, false), 3);
    EXPECT_EQ(rules->GetCompletedTasksCountInLocation("Barn", *f.data, true), 0);
}

TEST(TaskCounts, CompletedTasksPastTheLastBoundaryAreAMismatch) {
    ComplexFixture f;
    auto location = std::const_pointer_cast<LocationData_SO>(f.dataSet->Farms().front()->LocationsDataList().front());
    // With t101 as the only boundary, the finished t102 belongs to no sub-location. It is left out
    // of the count, which stays 1, and the mismatch is reported in the log.
    location->_lastTasksIDsOfSubLocation = {"t101"};
    f.Complete({101, 102});
    EXPECT_EQ(f.Rules()->GetCompletedTasksCountInLocation("Barn", *f.data, false), 1);
    EXPECT_THAT(f.Messages(), Contains(HasSubstr("[SUBLOCATION COUNT MISMATCH] in location Barn")));
}

// Given the data, a status counts when it is completed and its task is a story task found there:
// "side" is no story task, "gone" is not in the data and "open" is not done, which leaves a1.
// Given null there is nothing to filter by, so the three completed statuses count.
TEST(TaskCounts, FarmProgressCountsOnlyStoryTasksTheDataHolds) {
    RulesFixture f;
    auto data = BuildData({{"Square", "a1"}, {"Square", "side"}});
    data->groups.front()->tasks.back()->isStoryTask = false;
    f.SetStatuses({Status("Square", "a1", 100, true), Status("Square", "side", 100, true),
                   Status("Square", "gone", 100, true), Status("Square", "open", 100, false)});
    EXPECT_EQ(f.rules->GetCompletedTasksCountForFarm("Venice", data.get()), 1);
    EXPECT_EQ(f.rules->GetCompletedTasksCountForFarm("Venice", nullptr), 3);
    EXPECT_EQ(TaskRules::GetTasksCountForFarm(*data), 1);
}

// Each refused case changes one condition of the accepted one: level 4 instead of 5, a seasonal
// room instead of the farm, or no open task left.
TEST(TaskCounts, TasksAreOfferedInTheLevelCompleteScreenFromLevel5) {
    struct Case {
        std::int32_t level;
        Audio::GameMode mode;
        bool available;
        bool expected;
    };
    for (const Case c :
         {Case{4, Audio::GameMode::Vistara, true, false}, Case{5, Audio::GameMode::Vistara, true, true},
          Case{5, Audio::GameMode::SeasonRoom, true, false}, Case{5, Audio::GameMode::Vistara, false, false}}) {
        RulesFixture f;
        auto data = BuildData({{"Square", "a1"}});
        // The host only borrows this pointer, so `data` has to stay alive until the rules have
        // been asked.
        f.host.data = data.get();
        // An unavailable task is modelled as a completed one, so that nothing is left to offer.
        f.SetStatuses({Status("Square", "a1", 100, !c.available)});
        f.player().SetLastLevelWon(c.level);
        f.gameManager->mode = c.mode;
        EXPECT_EQ(f.rules->IsAbleToShowTasksInLevelCompletePopup(), c.expected) << c.level;
    }
}

TEST(TaskCounts, LastLocationAndFarmNameComeFromTheData) {
    ComplexFixture f;
    // "InsideTheBarn" is no location of the farm and counts as last only through this list. "Barn"
    // is not in the list, yet it counts too, being the farm's one location.
    f.dataSet->_lastLocations = {"InsideTheBarn"};
    f.dataSet->_mallFarm = "Mall";
    auto rules = f.Rules();
    EXPECT_TRUE(rules->IsLocationLastInFarm("InsideTheBarn"));
    EXPECT_TRUE(rules->IsLocationLastInFarm("Barn"));
    EXPECT_FALSE(rules->IsLocationLastInFarm("Yard"));
    f.player().SetFarmName(std::string("Sunny"));
    f.player().SetMallName(std::string("Shops"));
    EXPECT_EQ(rules->GetUserFarmName("Venice"), "Sunny");
    // The farm type that equals _mallFarm gets the mall's name; Venice gets the farm's name.
    EXPECT_EQ(rules->GetUserFarmName("Mall"), "Shops");
}

// The group carries the location's scripts and a2 carries its own, while a1 and a3 have none.
// Tests pick tasks by position: 0 is a1 in batch 100, 1 is a2 and 2 is a3, both in batch 101.
std::shared_ptr<TasksInfoData> ScriptedData() {
    auto data = BuildData({{"Square", "a1", 100}, {"Square", "a2", 101}, {"Square", "a3", 101}});
    auto script = [](const char* name) {
        return std::make_shared<const Story::StoryScriptAsset>(Story::StoryScriptAsset{name, "nl"});
    };
    auto& group = *data->groups.front();
    group.taskPreScript = script("loc_pre");
    group.taskPostScript = script("loc_post");
    group.tasks[1]->preScript = script("a2_pre");
    group.tasks[1]->postScript = script("a2_post");
    return data;
}

// The statuses before the run decide which events follow task_started. In "batch change" a3 is
// recorded as done in batch 100, so no task of 101 is done yet: a2 opens 101 and closes 100. In
// "same batch" a2 is already done in 101, so no batch event is sent. In both the task being run is
// the last open one, which ends the location.
TEST(RunTask, EventsFollowTheBatchAndLocationOfTheRun) {
    struct Case {
        const char* name;
        std::vector<TaskStatus> before;
        std::size_t task;
        Audio::GameMode mode;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"first task of the location",
         {Status("Square", "a1", 100, false)},
         0,
         Audio::GameMode::Vistara,
         {"task_started(task_info=a1, task_ordinal=0, location=Square, shovels_cost=0, sender=tab)",
          "location_started(location=Square)"}},
        {"batch change",
         {Status("Square", "a1", 100, true), Status("Square", "a2", 101, false), Status("Square", "a3", 100, true)},
         1,
         Audio::GameMode::Vistara,
         {"task_started(task_info=a2, task_ordinal=0, location=Square, shovels_cost=0, sender=tab)",
          "batch_started(batch_id=101, location=Square)", "batch_ended(batch_id=100, location=Square)",
          "location_ended(location=Square)"}},
        {"same batch, in the middle",
         {Status("Square", "a1", 100, true), Status("Square", "a2", 101, true), Status("Square", "a3", 101, false)},
         2,
         Audio::GameMode::Vistara,
         {"task_started(task_info=a3, task_ordinal=0, location=Square, shovels_cost=0, sender=tab)",
          "location_ended(location=Square)"}},
        {"seasonal room",
         {Status("Square", "a1", 100, false)},
         0,
         Audio::GameMode::SeasonRoom,
         {"task_started(task_info=a1, task_ordinal=0, location=Square, shovels_cost=0, sender=tab, "
          "seasonal_name=Winter)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesFixture f;
        // Set for each case, yet only the SeasonRoom case expects seasonal_name, so the game mode
        // decides and not the presence of a room.
        f.seasonalRoom = "Winter";
        f.gameManager->mode = c.mode;
        f.SetStatuses(c.before);
        auto data = ScriptedData();
        // A null completion is accepted; the run still starts and returns true.
        EXPECT_TRUE(f.rules->RunTask(data->groups.front()->tasks[c.task], nullptr, "tab"));
        EXPECT_EQ(f.analytics->EventTexts(), c.events);
    }
}

// The location's scripts enclose those of the task, and the four go to the story runner as one
// run, so there is a single completion for the whole sequence.
TEST(RunTask, ScriptsRunAsOneStoryInLocationTaskOrder) {
    RulesFixture f;
    f.SetStatuses({Status("Square", "a1", 100, true)});
    auto data = ScriptedData();
    auto completion = std::make_shared<CountingCompletion>();
    ASSERT_TRUE(f.rules->RunTask(data->groups.front()->tasks[1], completion, "tab"));
    // Must be an ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(f.novel->runs.size(), 1u);
    const auto& run = f.novel->runs.front();
    EXPECT_EQ(run.name, "Square.a2");
    // Compares addresses: the runner gets the caller's own object.
    EXPECT_EQ(run.completion.get(), completion.get());
    std::vector<std::string> names;
    for (const auto& s : run.scripts)
        names.push_back(s->name);
    EXPECT_THAT(names, ElementsAre("loc_pre", "a2_pre", "a2_post", "loc_post"));
    EXPECT_TRUE(f.Statuses()[0].isCompleted);

    // A null task is refused with false and a log message, and not with an exception.
    EXPECT_FALSE(f.rules->RunTask(nullptr, nullptr, "tab"));
    EXPECT_THAT(f.Messages(), Contains("Empty task info was sent!"));
}

} // namespace
} // namespace Corvella::Tillora::Testing
