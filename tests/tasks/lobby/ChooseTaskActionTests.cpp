// Whether the lobby task tab may open, and whether the player pays the next task in shovels.

#include "LobbyTaskTestSupport.h"

#include "tasks/lobby/ChooseTaskAction.h"
#include "tasks/lobby/TasksButtonsPopupAction.h"
#include "tasks/model/TasksUtility.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Popups::PopupID;

// One open task of its own price 1 on the farm screen, and 5 shovels.
struct Availability : LobbyFixture {
    // This starting state passes every availability check, so a test that changes one thing knows
    // which check closed the tab.
    Availability() {
        AddTask("clean_fountain", 1);
        Offer({"clean_fountain"});
        SetShovels(5);
    }
    bool Available(bool& showShovels) const { return ChooseTaskAction::IsTaskAvailable(*services, showShovels); }
    bool Available() const {
        bool shovels = false;
        return Available(shovels);
    }
};

// Availability is kept free of the test base class so that a test can also create instances of its
// own, as the failing checks do for each case.
class ChooseTaskAvailability : public ::testing::Test, public Availability {};

TEST_F(ChooseTaskAvailability, OnlyTheTaskCompletePopupMayBeOpen) {
    struct Case {
        const char* name;
        std::vector<PopupID> open;
        bool available;
    };
    const Case cases[] = {
        {"no popup", {}, true},
        {"the task-complete popup alone", {PopupID::task_complete}, true},
        {"another single popup", {PopupID::message}, false},
        {"the task-complete popup and another", {PopupID::task_complete, PopupID::message}, false},
    };
    for (const Case& c : cases) {
        // The whole list is replaced each time, so no popup from one case is still open in the
        // next.
        openPopups = c.open;
        EXPECT_EQ(Available(), c.available) << c.name;
        // The task buttons popup's listener asks the same of the screen.
        EXPECT_EQ(TasksButtonsPopupAction::IsTaskAvailable(*services), c.available) << c.name;
    }
}

TEST_F(ChooseTaskAvailability, EachFailingCheckClosesTheTab) {
    struct Case {
        const char* name;
        std::function<void(Availability&)> change;
    };
    const Case cases[] = {
        {"a story runs", [](Availability& f) { f.storyRunning = true; }},
        {"the word game is shown", [](Availability& f) { f.mode = GameMode::Word; }},
        {"no open task", [](Availability& f) { f.Offer({}); }},
        {"the location is not downloaded", [](Availability& f) { f.needsDownloading = true; }},
        {"no active farm to look the task up", [](Availability& f) { f.activeFarm = false; }},
        {"an active seasonal room",
         [](Availability& f) {
             // The case needs both steps: the player's active seasonal id, and that id among the
             // known seasonal rooms. The end of this test shows that the id alone closes nothing.
             f.player().SetActiveSeasonalInVistara(std::string("Winter"));
             f.seasonalRooms.insert("Winter");
         }},
    };
    for (const Case& c : cases) {
        // A new instance for each case keeps the changes from adding up, so every refusal comes
        // from one cause.
        Availability fresh;
        c.change(fresh);
        // Starts as true, so the check has to write false even when it refuses the tab.
        bool shovels = true;
        EXPECT_FALSE(fresh.Available(shovels)) << c.name;
        EXPECT_FALSE(shovels) << c.name;
    }
    // A seasonal id the seasonal rooms do not know leaves the tab open.
    player().SetActiveSeasonalInVistara(std::string("Winter"));
    // The loop changed only its own instances, so this fixture's seasonalRooms still lacks
    // "Winter".
    EXPECT_TRUE(Available());
}

TEST_F(ChooseTaskAvailability, AShortPlayerGetsTheTabOnlyWithAVideoAndWithoutShovels) {
    // Adds the offered task again at a price of 5, so 3 shovels fall short and 5 pay it exactly.
    AddTask("clean_fountain", 5);
    struct Case {
        std::int64_t shovels;
        bool video;
        bool available;
        bool showShovels;
    };
    // With 3 shovels the tab stays shut without a video and opens with one, but shovels are not
    // offered as payment. With 5 the tab opens without a video and shovels are offered.
    const Case cases[] = {{3, false, false, false}, {3, true, true, false}, {5, false, true, true}};
    for (const Case& c : cases) {
        SetShovels(c.shovels);
        videoTasks.clear();
        if (c.video) {
            videoTasks.insert("clean_fountain");
        }
        // Starts as the opposite of the expected answer, so a call that leaves it unwritten fails.
        bool shovels = !c.showShovels;
        EXPECT_EQ(Available(shovels), c.available) << c.shovels << " shovels, video " << c.video;
        EXPECT_EQ(shovels, c.showShovels) << c.shovels << " shovels, video " << c.video;
    }
}

// The tab agrees with the purchase: both take the price from the cost table, not the task's own field.
TEST_F(ChooseTaskAvailability, ThePriceComesFromTheCostTable) {
    TasksUtilityServices costServices;
    costServices.Logger = loggerFactory->CreateLogger("Tasks");
    // The table's three values below are all 5, so the outcome does not depend on how group "B" is
    // matched to them.
    costServices.PlayerDiffGroup = [] { return std::optional<std::string>("B"); };
    TasksUtility costs(std::move(costServices));
    TasksCostOverrideData row;
    row.f = "Venice";
    row.l = "Square";
    row.t = "clean_fountain";
    row.p = std::vector<std::int32_t>{5, 5, 5};
    TasksCostConfig table;
    table.costs = std::vector<TasksCostOverrideData>{row};
    costs.InitTaskCostsData(&table);
    // The services now point at a local object, so it has to outlive every Available call in this
    // test.
    services->Costs = &costs;

    SetShovels(3); // enough for the task's own price of 1, short of the table's 5
    bool shovels = true;
    EXPECT_FALSE(Available(shovels));
    // The video opens the tab although the player is still 2 shovels short of the table's price,
    // so the shovel flag has to stay false.
    videoTasks.insert("clean_fountain");
    EXPECT_TRUE(Available(shovels));
    EXPECT_FALSE(shovels) << "3 shovels do not pay a price of 5";
    SetShovels(5);
    EXPECT_TRUE(Available(shovels));
    EXPECT_TRUE(shovels);
}

TEST(ChooseTaskActionTest, ConstructingTheActionFadesTheTaskTabPanelsOut) {
    LobbyFixture fixture;
    const auto action =
        std::make_shared<ChooseTaskAction>(fixture.services, nullptr, nullptr, std::make_shared<ChooseTaskInData>());
    // Nothing has been called on the action before this check, so the fade can come only from its
    // constructor.
    EXPECT_EQ(fixture.hud, std::vector<std::string>{"TaskTab out"});
    EXPECT_EQ(action->PopupId(), PopupID::choose_tasks_popup);
}

} // namespace
} // namespace Corvella::Tillora::Testing
