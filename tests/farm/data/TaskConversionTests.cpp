/*
 * Tests how location and task assets become task groups, and what is reported on the way. Most
 * tests build assets, run Convert and compare the groups, the events sent and the errors logged. A
 * parameterised suite damages one complete location and task at a time and expects exact texts.
 * The last tests follow state that the module keeps between calls: recorded location data waits
 * there until a conversion of the same farm uses it up.
 */
#include "FarmDataTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// GoogleTest builds a new fixture for each test, so the recorders and the recorded locations start
// empty every time.
class TaskConversion : public ::testing::Test, public ConversionFixture {};

// Keeps the order of the tasks, which is what the sorting test compares.
std::vector<std::string> Names(const std::vector<std::shared_ptr<TaskInfo>>& tasks) {
    std::vector<std::string> names;
    for (const auto& task : tasks) {
        names.push_back(task->name);
    }
    return names;
}

// Task c names Harbor, which has no location here. It is left out of the groups, and no event is
// sent for it.
TEST_F(TaskConversion, TasksJoinTheirLocationIgnoringCaseAndKeepTheirOwnSpelling) {
    auto holder = Tutorials();
    auto data = Convert({Location("Square", 1)},
                        {TaskAsset("a", "square"), TaskAsset("b", "SQUARE"), TaskAsset("c", "Harbor")}, &holder);
    ASSERT_EQ(data->groups.size(), 1u);
    const auto& group = *data->groups[0];
    ASSERT_EQ(group.tasks.size(), 2u);
    EXPECT_EQ(group.tasks[0]->groupName, "square");
    EXPECT_EQ(group.tasks[1]->groupName, "SQUARE");
    // The full name joins farm, group and task. The farm comes from the location, the group from
    // the task's own spelling, hence the small s in square.
    EXPECT_EQ(group.tasks[0]->FullName(), "Venice.square.a");
    // The link back to the group is weak, so it can be followed only while something else, here
    // data, keeps the group alive.
    EXPECT_EQ(group.tasks[0]->taskGroup.lock().get(), &group);
    // Unset is checked, which is different from an empty list.
    EXPECT_FALSE(group.tasks[0]->dependsOn.has_value());
    EXPECT_FALSE(group.tasks[0]->nextTasks.has_value());
    EXPECT_THAT(Reports(), IsEmpty());
}

// The sort by batch has to be stable: first and second share batch 100 and stay in asset order,
// then come middle with 101 and late with 102, although late was given first.
TEST_F(TaskConversion, GroupsFollowTheirOrdinalAndTasksTheirBatchInAssetOrder) {
    auto holder = Tutorials();
    auto data = Convert({Location("C", 3), Location("A", 1), Location("B", 2)},
                        {TaskAsset("late", "A", 102), TaskAsset("first", "A", 100), TaskAsset("second", "A", 100),
                         TaskAsset("middle", "A", 101)},
                        &holder);
    ASSERT_EQ(data->groups.size(), 3u);
    EXPECT_EQ(data->groups[0]->name, "A");
    EXPECT_EQ(data->groups[1]->name, "B");
    EXPECT_EQ(data->groups[2]->name, "C");
    EXPECT_THAT(Names(data->groups[0]->tasks), ElementsAre("first", "second", "middle", "late"));
    EXPECT_TRUE(data->version.empty());
    EXPECT_EQ(data->createdAt.size(), 18u);
}

// Each authored defect and the exact report it gives ({0} the id).
struct DefectCase {
    // Becomes the last part of the test name, so it must be unique in the suite and use only
    // letters, digits and underscores.
    const char* name;
    // Runs on a complete location and task before they are converted, so any report comes from
    // this change.
    std::function<void(LocationData_SO&, TaskData_SO&)> damage;
    // Expected in this order, both in the events and in the error log. An empty list means that
    // nothing may be reported.
    std::vector<std::string> reports;
};

class ConversionDefects : public ::testing::TestWithParam<DefectCase>, public ConversionFixture {};

// The untouched pair gives no report, as the case None confirms, so the damage alone accounts for
// the texts.
TEST_P(ConversionDefects, AreReportedWithTheirExactText) {
    auto location = Location("Square", 1);
    auto task = TaskAsset("fountain", "Square");
    GetParam().damage(*location, *task);
    auto holder = Tutorials();
    auto data = Convert({location}, {task}, &holder);
    EXPECT_EQ(ReportTexts(), GetParam().reports);
    EXPECT_EQ(Errors(), GetParam().reports);
    // A defect is reported but does not drop the location: one group comes back in each case.
    EXPECT_EQ(data->groups.size(), 1u);
}

// The cases run under names such as
// TaskConversion/ConversionDefects.AreReportedWithTheirExactText/TaskFields, built by the function
// at the end.
INSTANTIATE_TEST_SUITE_P(
    TaskConversion, ConversionDefects,
    ::testing::Values(DefectCase{"None", [](LocationData_SO&, TaskData_SO&) {}, {}},
                      DefectCase{"LocationScripts",
                                 [](LocationData_SO& l, TaskData_SO&) {
                                     // The reports come in the order pre, tasks pre, post, tasks
                                     // post. The comparison is exact, so the two spaces in the
                                     // last text matter.
                                     l._locationPreScript = nullptr;
                                     l._locationTasksPreScript = nullptr;
                                     l._locationPostScript = nullptr;
                                     l._locationTasksPostScript = nullptr;
                                 },
                                 {"[LOCATION_SO ERROR] Location pre script not defined in Square",
                                  "[LOCATION_SO ERROR] Location tasks pre script not defined in Square",
                                  "[LOCATION_SO ERROR] Location post script not defined in Square",
                                  "[LOCATION_SO ERROR]  Location tasks post script not defined in Square"}},
                      DefectCase{"NoScriptsNeededAt999",
                                 [](LocationData_SO& l, TaskData_SO&) {
                                     // The order number 999 frees a location from needing scripts:
                                     // the same four are missing as in the case before, and
                                     // nothing is reported.
                                     l._locationOrderNumber = 999;
                                     l._locationPreScript = nullptr;
                                     l._locationTasksPreScript = nullptr;
                                     l._locationPostScript = nullptr;
                                     l._locationTasksPostScript = nullptr;
                                 },
                                 {}},
                      DefectCase{"LocationWithoutId",
                                 [](LocationData_SO& l, TaskData_SO& t) {
                                     // Both ids are cleared together so that the task still
                                     // matches its location. The message ends after "in " because
                                     // the id it would show is empty.
                                     l._locationId.clear();
                                     t.locationID.clear();
                                 },
                                 {"[LOCATION_SO ERROR] Location name not defined in "}},
                      DefectCase{"TaskFields",
                                 [](LocationData_SO&, TaskData_SO& t) {
                                     // Four defects in one task show that the checks go on after
                                     // the first and report in a fixed order: script, name, price,
                                     // icon.
                                     t.preScript = nullptr;
                                     t.displayName.clear();
                                     t.price = 0;
                                     t.icon = Engine::AssetReference();
                                 },
                                 {"[TASK_SO ERROR] Task pre script not defined in fountain",
                                  "[TASK_SO ERROR] Task name not defined in fountain in group Square",
                                  "[TASK_SO ERROR] Task price is zero in fountain",
                                  "[TASK_SO ERROR] Task icon not defined in fountain"}},
                      DefectCase{"TaskWithoutId",
                                 [](LocationData_SO&, TaskData_SO& t) { t.ID.clear(); },
                                 {"[TASK_SO ERROR] Task name not defined in "}},
                      DefectCase{"OneOptionSlot",
                                 [](LocationData_SO&, TaskData_SO& t) { t.choices = {Slot({4})}; },
                                 {"[TASK_SO ERROR] All choices have same id's in fountain"}},
                      DefectCase{"SameIdsInSlot",
                                 [](LocationData_SO&, TaskData_SO& t) {
                                     // Three options with one id are reported, and so is the
                                     // single option of the case before, since neither slot has
                                     // two different ids.
                                     t.choices = {Slot({2, 2, 2})};
                                 },
                                 {"[TASK_SO ERROR] All choices have same id's in fountain"}},
                      DefectCase{"DistinctIdsInSlot",
                                 [](LocationData_SO&, TaskData_SO& t) {
                                     // One differing id is enough: 2 appears twice, but 3 makes
                                     // the slot acceptable.
                                     t.choices = {Slot({2, 2, 3})};
                                 },
                                 {}},
                      DefectCase{"BraceInId",
                                 [](LocationData_SO&, TaskData_SO& t) {
                                     // The id looks like format placeholders and must appear in
                                     // the text unchanged. It would be altered if the finished
                                     // message were formatted a second time. The zero price is
                                     // there to cause a report.
                                     t.ID = "{1}{0}";
                                     t.price = 0;
                                 },
                                 {"[TASK_SO ERROR] Task price is zero in {1}{0}"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskConversion, AnEmptyChoiceSlotIsLoggedAndSkippedKeepingTheLaterSlotsInOrder) {
    auto task = TaskAsset("fountain", "Square");
    // The middle slot has no options. The log calls it choice 1, counting from zero in the asset,
    // while in the result index 1 is the slot with 5, 6 and 7. After a skip the two indices no
    // longer agree.
    task->choices = {Slot({1, 2}), TaskChoice{}, Slot({5, 6, 7})};
    auto holder = Tutorials();
    auto data = Convert({Location("Square", 1)}, {task}, &holder);
    const auto& choices = data->groups[0]->tasks[0]->choicesList;
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].size(), 2u);
    ASSERT_EQ(choices[1].size(), 3u);
    EXPECT_EQ(choices[1][0].choiceID, 5);
    // Option 7 was built with ten times its id as first price and five times as price to change,
    // so 70 and 35.
    EXPECT_EQ(choices[1][2].initialCoinCost, 70);
    EXPECT_EQ(choices[1][2].changeCoinCostFromConfig, 35);
    EXPECT_EQ(choices[1][2].groupName, "Square");
    EXPECT_EQ(choices[1][2].taskName, "fountain");
    // Conversion leaves the ordinal at 0; numbering belongs to the later Init of the data.
    EXPECT_EQ(choices[1][2].ordinal, 0);
    // Logged only, not sent.
    EXPECT_THAT(Reports(), IsEmpty());
    EXPECT_THAT(Errors(), ElementsAre("[TASK_SO ERROR] Choice 1 have no options  in fountain !!!"));
}

TEST_F(TaskConversion, DuplicateOrdinalsAreReportedForEachOrderedPair) {
    auto holder = Tutorials();
    // Second and Third share order 2. Each location is compared with the others, so the one clash
    // is reported from both sides. First, with order 1, is in no report.
    Convert({Location("First", 1), Location("Second", 2), Location("Third", 2)}, {}, &holder);
    EXPECT_THAT(ReportTexts(), ElementsAre("Location ordinal duplicated in Second and Third",
                                           "Location ordinal duplicated in Third and Second"));
}

TEST_F(TaskConversion, MissingTutorialDataIsReportedAndTheGroupsStillReturned) {
    auto data = Convert({Location("Square", 1)}, {TaskAsset("a", "Square")}, nullptr);
    EXPECT_THAT(ReportTexts(), ElementsAre("Task convertation module error: tutorials holder is null!"));
    EXPECT_EQ(data->groups.size(), 1u);
    // Without a holder the dictionary stays unset, and a lookup then returns false.
    EXPECT_FALSE(data->batchScriptDictionary.has_value());
    Story::StoryScriptRef script;
    EXPECT_FALSE(data->TryGetBatchScript(100, script));
}

TEST_F(TaskConversion, AHolderWithoutBatchesGivesAnEmptyDictionaryWithoutReport) {
    // A holder that was never given cells still counts as tutorial data: the dictionary is present
    // but empty, and nothing is reported, unlike with a null holder.
    const Story::TutorialDataHolder holder;
    auto data = Convert({Location("Square", 1)}, {TaskAsset("a", "Square")}, &holder);
    EXPECT_TRUE(ReportTexts().empty());
    ASSERT_TRUE(data->batchScriptDictionary.has_value());
    Story::StoryScriptRef script;
    EXPECT_FALSE(data->TryGetBatchScript(100, script));
}

TEST_F(TaskConversion, BatchScriptsComeFromTheTutorials) {
    auto holder = Tutorials({100, 101});
    // The dictionary is filled from the holder alone, so it needs neither locations nor tasks.
    auto data = Convert({}, {}, &holder);
    Story::StoryScriptRef script;
    ASSERT_TRUE(data->TryGetBatchScript(101, script));
    EXPECT_EQ(script->name, "batch_101");
    EXPECT_FALSE(data->TryGetBatchScript(102, script));
    // The failed lookup resets the output, which still held batch_101 from the lookup before.
    EXPECT_EQ(script, nullptr);
}

TEST_F(TaskConversion, ReportsInASeasonalRoomNameTheRoom) {
    // The room name is added only in this mode and only when a switch controller supplies it. The
    // three messages below take these conditions away one after the other.
    gameManager->mode = GameMode::SeasonRoom;
    switchController = std::make_shared<FakeSwitchController>();
    switchController->seasonal = "Winter";
    module->LogErrorMessage("broken");
    // The module asks for the controller at each report, so clearing the pointer affects the very
    // next message. It is still sent, without the room name.
    switchController = nullptr;
    module->LogErrorMessage("no switch");
    gameManager->mode = GameMode::Vistara;
    module->LogErrorMessage("on the farm");
    EXPECT_THAT(analytics->EventTexts(),
                ElementsAre("tasks_error(tasks_error_msg=broken, seasonal_name=Winter)",
                            "tasks_error(tasks_error_msg=no switch)", "tasks_error(tasks_error_msg=on the farm)"));
}

// Location data recorded from loaded scene objects replaces the asset at the next conversion, once, and only
// for a location of the same farm.
TEST_F(TaskConversion, RecordedLocationDataReplacesOnlyTheSameFarmsLocationOnce) {
    // Has the same id and farm as the Venice asset converted later, and a different display name
    // to show which of the two was used.
    auto recorded = Location("Square", 1, "Venice");
    recorded->_displayName = "Recorded square";
    // With no current data the location is recorded, and null is returned in place of the data.
    EXPECT_EQ(module->UpdateTasksInfoDataLocation(nullptr, recorded), nullptr);
    auto holder = Tutorials();

    // The id matches but the farm is Villa, so the asset is used as it is and the recorded entry
    // stays for a later conversion.
    auto villa = Convert({Location("Square", 1, "Villa")}, {}, &holder);
    EXPECT_EQ(villa->groups[0]->displayName, "Square name");
    EXPECT_EQ(module->LocationOverrides().size(), 1u);

    // Farm and id both match now. The recorded data is used and removed in the same conversion.
    auto venice = Convert({Location("Square", 1, "Venice")}, {}, &holder);
    EXPECT_EQ(venice->groups[0]->displayName, "Recorded square");
    EXPECT_TRUE(module->LocationOverrides().empty());

    // With the entry used up, the asset's own name returns.
    auto again = Convert({Location("Square", 1, "Venice")}, {}, &holder);
    EXPECT_EQ(again->groups[0]->displayName, "Square name");
}

TEST_F(TaskConversion, NothingIsRecordedForALocationPastTheCurrentGroups) {
    auto holder = Tutorials();
    auto current = Convert({Location("A", 1)}, {}, &holder);
    // The data holds one group and the location has order 5, so nothing is recorded and the same
    // data comes back. A caller can tell the two outcomes apart by the returned pointer.
    EXPECT_EQ(module->UpdateTasksInfoDataLocation(current, Location("Far", 5)), current);
    EXPECT_TRUE(module->LocationOverrides().empty());
    // Order 1 lies within the groups, so this one is recorded although no group is called Near.
    // The order number decides here, not the id.
    EXPECT_EQ(module->UpdateTasksInfoDataLocation(current, Location("Near", 1)), nullptr);
    EXPECT_EQ(module->LocationOverrides().size(), 1u);
}

} // namespace
