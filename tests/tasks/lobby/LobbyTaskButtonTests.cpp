// The lobby task button: its state from the farm's tasks and farms, the price against the player's shovels,
// the area number and where a click leads.

#include "LobbyTaskTestSupport.h"

#include "tasks/lobby/EndOfContentPopup.h"
#include "tasks/lobby/LobbyTaskButtonController.h"
#include "tasks/lobby/TasksButtonsPopupAction.h"

#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/TaskCompletionSource.h"
#include "ui/popups/actions/PopupAction.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// Joins a LobbyTaskButtonController to its view, with services that answer from the fixture's
// flags. A test sets the flags, the player and the tasks, then calls Start, and later changes show
// after Update, UpdateState or a message. Clicks go through the view and end in a farm switch, a
// download or an action in the placements queue, each of which is recorded. It is a plain struct,
// so the table tests can create a fresh one for each case.
struct ButtonFixture : LobbyFixture {
    ButtonFixture() {
        Farms({{"Venice", "Venice"}, {"Rome", "Rome"}, {"Paris", "Paris"}});
        AddTask("clean_fountain", 5, "Clean the fountain");
        Offer({"clean_fountain"});
        // Level 5 is the first level in the table below at which the button shows, so tests start
        // with a visible button unless they lower it.
        player().SetLastLevelWon(5);
        services->IsCurrentLocationLoaded = [this] { return locationLoaded; };
        services->IsNextFarmAvailableInConfig = [this](const std::string&) { return nextFarmReleased; };
        services->HasTasksInSeasonalRooms = [this] { return seasonalTasks; };
        services->SwitchFarms = [this](const std::string& farm) { switches.push_back(farm); };
        services->DownloadMissingContent = [this] { ++downloads; };
        services->IsTutorialRunning = [this](const std::string& name) { return name == runningTutorial; };
    }
    // Runs the controller's start-up steps in order, then one update with no time passed, so
    // nothing counts towards the one-second refresh. Settings that should affect the first state
    // must be made before this.
    void Start() {
        controller.Start();
        controller.OnEnable();
        controller.Update(0.0f);
    }
    void MarkCompleted(const std::vector<std::string>& farms) {
        for (const std::string& farm : farms) {
            player().SetFarmCompleted(farm);
        }
    }

    LobbyTaskButtonView view;
    // Declared after the view because it takes the view's address: the view is built first and
    // destroyed last.
    LobbyTaskButtonController controller{services, &view};
    bool locationLoaded = true;
    bool nextFarmReleased = false;
    bool seasonalTasks = false;
    std::vector<std::string> switches;
    std::int32_t downloads = 0;
    std::string runningTutorial;
};

class LobbyTaskButtonTest : public ::testing::Test, public ButtonFixture {};

TEST_F(LobbyTaskButtonTest, TheLastWonLevelDecidesWhetherTheButtonIsDecidedAndShown) {
    struct Case {
        std::int32_t level;
        TaskStates state;
        bool pending;
        bool shown;
    };
    // Level 0 leaves the state at its zero value, so nothing has been decided. Levels 1 and 4
    // already give Normal but keep the button hidden, and level 5 shows it.
    const Case cases[] = {
        {0, static_cast<TaskStates>(0), false, false},
        {1, TaskStates::Normal, false, false},
        {4, TaskStates::Normal, false, false},
        {5, TaskStates::Normal, false, true},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the level, state and view of one row out of the next.
        ButtonFixture f;
        f.player().SetLastLevelWon(c.level);
        f.Start();
        EXPECT_EQ(f.controller.CurrentState(), c.state) << "level " << c.level;
        EXPECT_EQ(f.controller.RefreshPending(), c.pending) << "level " << c.level;
        EXPECT_EQ(f.view.Active(), c.shown) << "level " << c.level;
        if (c.level > 0) {
            EXPECT_EQ(f.levelButtonCentred, !c.shown) << "the level button is centred while the task button hides";
        }
    }
    // Shown only on the farm screen.
    mode = GameMode::Word;
    Start();
    EXPECT_FALSE(view.Active());
    // The screen is checked on each update, so a step of zero seconds is enough to bring the
    // button back.
    mode = GameMode::Vistara;
    controller.Update(0.0f);
    EXPECT_TRUE(view.Active());
    EXPECT_EQ(view.Line(), "Task: Clean the fountain 0/5");
}

TEST_F(LobbyTaskButtonTest, ThePriceShowsTheShovelsOwnedAgainstTheCost) {
    struct Case {
        std::int32_t cost;
        std::int64_t shovels;
        const char* label;
        float bar;
    };
    // The bar is the shovels divided by the cost, capped at 1: 3/5 gives 0.6 and 7/5 stops at 1.0.
    // A cost of 0 gives a full bar.
    const Case cases[] = {{0, 4, "4/0", 1.0f}, {5, 3, "3/5", 0.6f}, {5, 7, "7/5", 1.0f}};
    for (const Case& c : cases) {
        ButtonFixture f;
        // Adding the same task id again puts this cost in place of the fixture's 5.
        f.AddTask("clean_fountain", c.cost, "Clean the fountain");
        f.SetShovels(c.shovels);
        f.Start();
        EXPECT_EQ(f.view.ShovelsText(), c.label);
        EXPECT_FLOAT_EQ(f.view.Slider(), c.bar) << c.label;
    }
    // A change of the shovels redraws the price at once.
    SetShovels(2);
    Start();
    // No update follows, so the new label and the bar of 4/5 = 0.8 come from the change itself.
    SetShovels(4);
    EXPECT_EQ(view.ShovelsText(), "4/5");
    EXPECT_FLOAT_EQ(view.Slider(), 0.8f);
}

TEST_F(LobbyTaskButtonTest, TheAreaNumberFollowsTheFarmIdNotItsShownName) {
    Farms({{"Venice", "The Lagoon"}, {"Rome", "The Eternal City"}, {"Paris", "The Seine"}});
    player().SetCurrentFarm("Rome");
    // Rome is second in the list, which makes it area 2. Its shown name differs from its id, so a
    // search by name would find nothing and fall back to area 1.
    Offer({"clean_fountain"}, {}, "Rome");
    Start();
    EXPECT_EQ(view.LocationNumberText(), "Area 2");
    EXPECT_TRUE(view.LocationNumberVisible());
    player().SetCurrentFarm("Elsewhere");
    controller.Update(0.0f);
    EXPECT_EQ(view.LocationNumberText(), "Area 1") << "a farm not in the list counts as the first";
}

TEST_F(LobbyTaskButtonTest, ACompletedDevelopedFarmWithTheNextFarmReleasedLeadsToTheNextFarm) {
    // The state needs all of this together: no open task, the farm developed and completed, and
    // the next farm released. It also wins over the missing location, which would otherwise ask
    // for a download.
    Offer({}, {"clean_fountain"}, "Rome");
    farmData->Farms()[1]->SetIsFarmDeveloped(true);
    nextFarmReleased = true;
    locationLoaded = false; // the farm's last location is not in the scene any more
    MarkCompleted({"Venice", "Rome"});
    player().SetCurrentFarm("Rome");
    Start();
    EXPECT_EQ(controller.CurrentState(), TaskStates::FarmComplete);
    EXPECT_TRUE(view.NewLocationViewActive());
    EXPECT_FALSE(view.LocationProgressActive());
    EXPECT_FALSE(view.LocationNumberVisible());
    EXPECT_EQ(view.Line(), "Next farm");
    EXPECT_TRUE(controller.RefreshPending()) << "a complete farm is looked at again every second";

    view.Click();
    EXPECT_EQ(switches, std::vector<std::string>{"Paris"}) << "the first farm not completed";
    // With Paris completed as well there is no open farm left to pick, so the click falls back to
    // the end of the list.
    MarkCompleted({"Paris"});
    view.Click();
    EXPECT_EQ(switches.back(), "Paris") << "with every farm completed, the last one";
}

TEST_F(LobbyTaskButtonTest, AFarmNotDevelopedOrStillOpenIsNoFarmComplete) {
    Offer({}, {"clean_fountain"});
    nextFarmReleased = true;
    MarkCompleted({"Venice"});
    // Everything else for a complete farm is in place, so this flag alone keeps the state at
    // Normal.
    farmData->Farms()[0]->SetIsFarmDeveloped(false);
    Start();
    EXPECT_EQ(controller.CurrentState(), TaskStates::Normal) << "not developed";
    locationLoaded = false;
    controller.UpdateState();
    EXPECT_EQ(controller.CurrentState(), TaskStates::NeedToLoadLocation);
    EXPECT_GE(nextTasksAsked, 1) << "without an open task the farm is asked for its next tasks";
}

TEST_F(LobbyTaskButtonTest, WithoutFarmTasksTheButtonEndsTheContentAndItsClickOpensTheEndOfContentPopup) {
    struct Case {
        bool seasonalTasks;
        TaskStates state;
    };
    for (const Case& c : {Case{true, TaskStates::OutOfFarmTasks}, Case{false, TaskStates::OutOfFarmAndSeasonalTasks}}) {
        ButtonFixture f;
        // The fixture's next farm stays unreleased here, so with its only task finished the farm
        // has nowhere to lead.
        f.Offer({}, {"clean_fountain"});
        f.seasonalTasks = c.seasonalTasks;
        f.Start();
        EXPECT_EQ(f.controller.CurrentState(), c.state);
        EXPECT_FALSE(f.controller.RefreshPending()) << "the end of content is final";
        EXPECT_TRUE(f.view.EndOfContentViewActive());
        EXPECT_FALSE(f.view.NewLocationViewActive());
        EXPECT_EQ(f.view.Line(), "Area complete");
        f.view.Click();
        // The action is only queued, as the placements are not updated in this test and the popup
        // itself never runs.
        EXPECT_EQ(f.Waiting<EndOfContentPopupAction>(), 1);
        EXPECT_TRUE(f.hud.empty()) << "no task buttons";
        f.controller.Update(0.0f);
        EXPECT_EQ(f.view.SubViewChanges(), 1) << "an unchanged sub-view is not applied again";
    }
}

TEST_F(LobbyTaskButtonTest, AClickOpensTheTaskButtonsAtOnceUnlessOtherActionsRun) {
    Start();
    view.Click();
    placements.Update();
    EXPECT_EQ(hud, std::vector<std::string>{"SelectTask on"}) << "the task buttons popup ran";

    hud.clear();
    // Left unfinished on purpose: the wait action holds the queue busy for as long as this task is
    // open.
    TaskCompletionSource<> running;
    placements.Invoke(std::make_shared<Popups::WaitAction>(running.Task(), nullptr, nullptr));
    placements.Update();
    ASSERT_TRUE(placements.IsBusy());
    view.Click();
    placements.Update();
    EXPECT_TRUE(hud.empty()) << "ignored while the queue is busy";
    runningTutorial = "Tasks";
    view.Click();
    placements.Update();
    EXPECT_EQ(hud, std::vector<std::string>{"SelectTask on"}) << "except during the tasks tutorial";
    // Finishes the awaited task, so the wait action is not left pending when the test ends.
    running.TrySetResult();
}

TEST_F(LobbyTaskButtonTest, AMissingLocationTurnsTheClickIntoItsDownload) {
    locationLoaded = false;
    Start();
    EXPECT_EQ(controller.CurrentState(), TaskStates::NeedToLoadLocation);
    EXPECT_EQ(controller.CurrentTask(), nullptr);
    view.Click();
    EXPECT_EQ(downloads, 1);
    EXPECT_TRUE(hud.empty());
    // Once the location is there the next refresh shows the task again.
    locationLoaded = true;
    // A full second has to pass for the periodic refresh. The state changes without a call to
    // UpdateState, which shows that a missing location keeps the refresh going.
    controller.Update(1.0f);
    EXPECT_EQ(controller.CurrentState(), TaskStates::Normal);
    ASSERT_NE(controller.CurrentTask(), nullptr);
    EXPECT_EQ(controller.CurrentTask()->name, "clean_fountain");
}

TEST_F(LobbyTaskButtonTest, TheConfiguredPicturesReplaceTheDefaultsOnlyWhereSet) {
    std::map<std::string, std::string> config{{"lobby_tasks_button_overlay_url", "https://cdn.test/overlay.png"}};
    // The map is captured by reference, so later edits are seen at the next UpdateState. A key
    // that is not set yields an empty text.
    services->ConfigValue = [&config](const std::string& key) { return config[key]; };
    Start();
    EXPECT_EQ(view.TaskOverlay(), "https://cdn.test/overlay.png");
    EXPECT_EQ(view.MainBackground(), "");
    EXPECT_EQ(view.TaskFrame(), "");
    config["lobby_tasks_button_background_url"] = "https://cdn.test/bg.png";
    controller.UpdateState();
    EXPECT_EQ(view.MainBackground(), "https://cdn.test/bg.png");
    config["lobby_tasks_button_background_url"] = "";
    controller.UpdateState();
    EXPECT_EQ(view.MainBackground(), "") << "the default background comes back once the address is gone";
}

TEST_F(LobbyTaskButtonTest, TheReadyMarkerShowsAnAffordableTaskAndFollowsTheFlowMessages) {
    // One shovel short of the cost of 5, so the task is not affordable yet; the fifth shovel below
    // makes it so.
    SetShovels(4);
    Start();
    EXPECT_FALSE(view.ReadyIndicator());
    SetShovels(5);
    MessengerExtensions::Send(*messenger, VistaraLocationCompletedMessage("Venice", "Square"));
    EXPECT_TRUE(view.ReadyIndicator());
}

} // namespace
} // namespace Corvella::Tillora::Testing
