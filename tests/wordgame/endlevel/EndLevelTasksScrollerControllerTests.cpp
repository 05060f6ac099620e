/*
 * Drives the task area of the level-complete popup through hooks that read plain fields of a
 * fixture. A test sets those fields, calls Show, then presses the buttons of the cards that were
 * built. A press ends either in one of the popup's callbacks, recorded as text, or in the
 * out-of-shovels popup, whose closing callback is kept for the test to answer. The same hooks
 * carry the seasonal room and the puzzle adventure, which take the place of the farm cards.
 * Several tests also check that callbacks outliving the controller do nothing.
 */
#include "wordgame/endlevel/EndLevelTasksScrollerController.h"

#include "tasks/lobby/LobbyTaskTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Testing::LobbyFixture;
using TaskPtr = EndLevelTaskServices::TaskPtr;

// The lobby fixture's player on Venice with the task "Fence" (3 shovels) of the location "Square" open and that
// location loaded, plus the end-level hooks over fakes; the popup's three callbacks record what ran.
struct EndLevelFixture : LobbyFixture {
    // The hooks capture the fixture and read its fields when called, so a test may change a field
    // after construction. For the same reason a fixture must stay where it was built: a copy's
    // hooks would still read the first one.
    EndLevelFixture() {
        fence = AddTask("Fence", 3, "Restore Fence");
        Offer({"Fence"});
        auto& s = *endLevel;
        // The lobby services are the same object the view was given, so cards, view and controller
        // see one player and one balance.
        s.Lobby = services;
        s.LoadedLocationIds = [this] { return loaded; };
        s.FirstLocationId = [this] { return firstLocation; };
        s.IsAbleToShowTasksInLevelCompletePopup = [this] { return tasksAllowed; };
        s.HasFarmTaskStatuses = [this](const std::string& farm) { return farmsWithStatuses.count(farm) > 0; };
        // Records the placement on each query, which lets a test count how often the controller
        // asks as well as what it asks for.
        s.CanShowRewardedVideo = [this](const std::string& placement) {
            videoPlacements.push_back(placement);
            return videoReady;
        };
        // A room that a test has not registered has no icon, and the controller treats that as an
        // unknown room.
        s.SeasonalRoomSmallIconUrl = [this](const std::string& farm) -> std::optional<std::string> {
            if (seasonalRooms.count(farm) == 0) {
                return std::nullopt;
            }
            return "https://cdn/" + farm + ".png";
        };
        // Nothing is closed here: the callback is stored so that a test can choose the moment and
        // the answer. True stands for the choice to go on to the next level.
        s.ShowOutOfShovels = [this](std::function<void(bool)> closed) {
            ++outOfShovelsShown;
            outOfShovelsClosed = std::move(closed);
        };
        services->MoveToSeasonalRoom = [this](const std::string& farm) { ran.push_back("MoveToSeasonalRoom " + farm); };
    }

    // The three callbacks write different prefixes into one list, so a check of that list shows
    // which ran, for which task and how many times.
    void Show() {
        controller.Show([this](const TaskPtr& task) { ran.push_back("shovels " + task->name); },
                        [this](const TaskPtr& task) { ran.push_back("video " + task->name); },
                        [this] { ran.push_back("next level"); });
    }
    // The last task status of the current farm has the group.
    void LastStatusGroup(const std::string& group) {
        // The map set below replaces the player's statuses as a whole, so this one status is also
        // the last one for the farm.
        TaskStatus status(group, "Fence", 100, "Venice");
        status.isAvailable = true;
        TaskStatusesByFarmMap map;
        map["Venice"] = {status};
        player().SetTaskStatusesByFarm(std::move(map));
    }

    std::shared_ptr<EndLevelTaskServices> endLevel = std::make_shared<EndLevelTaskServices>();
    std::shared_ptr<TasksTablesScrollerView> view = std::make_shared<TasksTablesScrollerView>(services);
    // Declared after the services and the view because it is constructed from them. It is built
    // before the constructor body fills in the hooks, so it has to look them up when it needs them
    // and not copy them on construction.
    EndLevelTasksScrollerController controller{endLevel, view};
    TaskPtr fence;
    // No value and an empty list are different states; the download check below covers both.
    std::optional<std::vector<std::string>> loaded = std::vector<std::string>{"Square"};
    std::string firstLocation = "Square";
    bool tasksAllowed = true;
    bool videoReady = false;
    std::set<std::string> farmsWithStatuses;
    std::vector<std::string> videoPlacements;
    std::vector<std::string> ran;
    std::int32_t outOfShovelsShown = 0;
    std::function<void(bool)> outOfShovelsClosed;
};

// The second card exists but is inactive, with its item hidden, so code that walks the cards must
// check for that and not take the count as the number of tasks.
TEST(EndLevelTasksScrollerController, OneTaskBuildsTwoCardsAndShowsOnlyTheFirst) {
    EndLevelFixture f;
    f.videoReady = true;
    f.Show();

    const auto& cards = f.controller.TaskItems();
    ASSERT_EQ(cards.size(), 2U);
    EXPECT_TRUE(cards[0]->Active());
    EXPECT_TRUE(cards[0]->TodoItem().Visible());
    EXPECT_EQ(cards[0]->TodoItem().CurrentTask(), f.fence);
    EXPECT_EQ(cards[0]->TodoItem().DescriptionText(), "Restore Fence");
    EXPECT_FALSE(cards[1]->Active());
    EXPECT_FALSE(cards[1]->TodoItem().Visible());
    EXPECT_TRUE(cards[0]->TodoItem().WatchButtonIsOn());
    EXPECT_TRUE(cards[1]->TodoItem().WatchButtonIsOn());
    // Two cards have their watch button on, yet one query was recorded: the availability is asked
    // once per Show and shared by the cards.
    EXPECT_EQ(f.videoPlacements, std::vector<std::string>{"Task"});
    EXPECT_TRUE(f.view->CanvasActive());
    EXPECT_TRUE(f.view->TasksShown());
    EXPECT_FALSE(f.view->SeasonalButtonActive());
    EXPECT_EQ(f.controller.SelectedTask(), f.fence);
}

// One row of the download check. A missing group means that the player has no task statuses at
// all, and then the first location decides.
struct ContentCase {
    // Becomes part of the generated test's name, so it has to be unique and made of letters,
    // digits or underscores.
    std::string name;
    std::optional<std::string> lastGroup;
    std::string firstLocation;
    std::optional<std::vector<std::string>> loaded;
    bool needsDownloading;
};

class EndLevelContentCheck : public testing::TestWithParam<ContentCase> {};

TEST_P(EndLevelContentCheck, DecidesFromTheLastGroupOrTheFirstLocation) {
    const ContentCase& c = GetParam();
    EndLevelFixture f;
    if (c.lastGroup) {
        f.LastStatusGroup(*c.lastGroup);
    } else {
        // Clears whatever statuses the player has, so that none of them can decide in place of the
        // first location.
        f.player().SetTaskStatusesByFarm({});
    }
    f.firstLocation = c.firstLocation;
    f.loaded = c.loaded;

    EXPECT_EQ(f.controller.IsNeedDownloading(), c.needsDownloading);
}

// The rows fix the order of the decisions. Decorations passes with just Barn loaded, but not when
// there is no list, so a missing list outranks that exception. Garden needs a download although
// the first location, Square, is loaded, so the last status outranks the first location.
INSTANTIATE_TEST_SUITE_P(
    Groups, EndLevelContentCheck,
    testing::Values(
        ContentCase{"DecorationsPassesWithoutItsLocation", "Decorations", "Square", std::vector<std::string>{"Barn"},
                    false},
        ContentCase{"LoadedGroupPasses", "Square", "Barn", std::vector<std::string>{"Barn", "Square"}, false},
        ContentCase{"GroupNotLoadedMustDownload", "Garden", "Square", std::vector<std::string>{"Square"}, true},
        ContentCase{"NoLoadedLocationsMustDownload", "Decorations", "Square", std::nullopt, true},
        ContentCase{"EmptyLoadedLocationsMustDownload", "Square", "Square", std::vector<std::string>{}, true},
        ContentCase{"WithoutStatusTheFirstLocationDecides", std::nullopt, "Garden", std::vector<std::string>{"Square"},
                    true},
        ContentCase{"WithoutStatusOrLocationPasses", std::nullopt, "", std::vector<std::string>{"Square"}, false}),
    [](const testing::TestParamInfo<ContentCase>& info) { return info.param.name; });

// The arrangements remove one condition at a time from a fixture that would otherwise show a card,
// so a failing row names the condition that was not honoured.
TEST(EndLevelTasksScrollerController, AreaStaysHiddenWithoutWhatATaskNeeds) {
    struct Case {
        std::string name;
        std::function<void(EndLevelFixture&)> arrange;
    };
    const std::vector<Case> cases{
        {"no loaded locations", [](EndLevelFixture& f) { f.loaded.reset(); }},
        {"no open task", [](EndLevelFixture& f) { f.Offer({}, {"Fence"}); }},
        {"tasks not allowed", [](EndLevelFixture& f) { f.tasksAllowed = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture per row keeps one row's change from leaking into the next.
        EndLevelFixture f;
        c.arrange(f);
        // Runs before anything was shown, so resetting must also work on a controller without
        // cards.
        f.controller.ResetState();
        f.Show();
        EXPECT_TRUE(f.controller.TaskItems().empty());
        EXPECT_FALSE(f.view->CanvasActive());
        EXPECT_EQ(f.controller.SelectedTask(), nullptr);
    }
}

// The task Fence is still open here, so the test also shows that an active seasonal room takes
// precedence over available farm tasks.
TEST(EndLevelTasksScrollerController, ActiveSeasonalRoomShowsItsEntryInsteadOfTheCards) {
    EndLevelFixture f;
    // Registering the room gives it an icon; without this line the controller would take the path
    // for an unknown room.
    f.seasonalRooms.insert("Winter");
    f.player().SetActiveSeasonalInVistara(std::string("Winter"));
    f.Show();

    EXPECT_TRUE(f.view->CanvasActive());
    EXPECT_FALSE(f.view->TasksShown());
    EXPECT_TRUE(f.view->SeasonalButtonActive());
    EXPECT_EQ(f.view->SeasonalImage(), "https://cdn/Winter.png");

    f.view->PressSeasonalButton();
    EXPECT_EQ(f.ran, std::vector<std::string>{"MoveToSeasonalRoom Winter"});
    EXPECT_TRUE(f.player().DidUserWatchTutorial("Winter")) << "a first visit marks the room's tutorial watched";
}

TEST(EndLevelTasksScrollerController, UnknownSeasonalRoomLogsAndKeepsEverythingHidden) {
    EndLevelFixture f;
    f.player().SetActiveSeasonalInVistara(std::string("Ghost"));
    f.Show();

    EXPECT_FALSE(f.view->TasksShown());
    EXPECT_FALSE(f.view->SeasonalButtonActive());
    // Must hold before the last message is read, since taking the last element of an empty list is
    // undefined.
    ASSERT_FALSE(f.logs->Messages().empty());
    EXPECT_EQ(f.logs->Messages().back(), "Seasonal not found: Ghost");
}

TEST(EndLevelTasksScrollerController, SeasonalEntryKeepsTheTutorialOfAVisitedRoom) {
    EndLevelFixture f;
    f.seasonalRooms.insert("Winter");
    // Existing statuses mark the room as visited, so entering it leaves the tutorial flag alone;
    // without them, as in the test of the seasonal button, entering sets the flag.
    f.farmsWithStatuses.insert("Winter");
    f.player().SetActiveSeasonalInVistara(std::string("Winter"));
    // Calls the entry directly, without Show and the button, so the move is the single thing
    // recorded.
    f.controller.EnterVistaraActiveSeasonalRoom();

    EXPECT_FALSE(f.player().DidUserWatchTutorial("Winter"));
    EXPECT_EQ(f.ran, std::vector<std::string>{"MoveToSeasonalRoom Winter"});
}

TEST(EndLevelTasksScrollerController, ShovelPressWithEnoughShovelsRunsTheTask) {
    EndLevelFixture f;
    // Exactly the price of Fence: a balance equal to the price is enough, and the HUD is hidden as
    // the task runs.
    f.SetShovels(3);
    f.Show();
    f.controller.TaskItems()[0]->TodoItem().OnShovelButtonClick();

    EXPECT_EQ(f.ran, std::vector<std::string>{"shovels Fence"});
    EXPECT_EQ(f.hud, std::vector<std::string>{"HideSequence"});
    EXPECT_EQ(f.outOfShovelsShown, 0);
}

TEST(EndLevelTasksScrollerController, PriceAboveTheBalanceOpensOutOfShovels) {
    EndLevelFixture f;
    // One shovel short of the price of 3. Neither a task callback nor the HUD sequence may run
    // until the popup is answered.
    f.SetShovels(2);
    f.Show();
    f.controller.TaskItems()[0]->TodoItem().OnShovelButtonClick();

    ASSERT_EQ(f.outOfShovelsShown, 1);
    EXPECT_TRUE(f.ran.empty());
    EXPECT_TRUE(f.hud.empty());

    f.outOfShovelsClosed(false);
    EXPECT_TRUE(f.ran.empty()) << "closing without the next-level choice keeps the popup";

    // Opens the popup a second time, now through the controller's handler and not the card. The
    // hook replaces the stored callback, so the next answer belongs to this opening.
    f.controller.OnRunTaskClicked(f.fence);
    f.outOfShovelsClosed(true);
    EXPECT_EQ(f.ran, std::vector<std::string>{"next level"});
}

// The inner block ends the life of the controller and its view while the services live on, as when
// the level-complete popup goes away before the other one is answered. The answer must notice this
// and not call into the destroyed controller.
TEST(EndLevelTasksScrollerController, OutOfShovelsAnswerAfterTheAreaIsGoneRunsNothing) {
    auto f = std::make_unique<EndLevelFixture>();
    f->Show();
    // Declared outside the block because the callback holds a reference to this list and is called
    // after the block has ended.
    std::vector<std::string> ran;
    std::function<void(bool)> closed;
    {
        auto view = std::make_shared<TasksTablesScrollerView>(f->services);
        auto controller = std::make_unique<EndLevelTasksScrollerController>(f->endLevel, view);
        // The shovel and video callbacks are left empty, as this path can reach just the
        // next-level one.
        controller->Show({}, {}, [&ran] { ran.push_back("next level"); });
        controller->OnRunTaskClicked(f->fence);
        closed = f->outOfShovelsClosed;
    }
    // Without this check the test could pass for the wrong reason or throw: calling an empty
    // function object raises an exception.
    ASSERT_TRUE(closed);
    closed(true);
    EXPECT_TRUE(ran.empty());
}

// The watch button has to reach the second callback passed to Show, not the shovel one, and it
// hides the HUD in the same way.
TEST(EndLevelTasksScrollerController, CompletedVideosRunTheVideoTask) {
    EndLevelFixture f;
    f.videoPrices["Fence"] = {1, 0};
    f.videoTasks.insert("Fence");
    f.videoReady = true;
    f.Show();
    f.controller.TaskItems()[0]->TodoItem().OnWatchButtonClick();

    EXPECT_EQ(f.ran, std::vector<std::string>{"video Fence"});
    EXPECT_EQ(f.hud, std::vector<std::string>{"HideSequence"});
}

TEST(EndLevelTasksScrollerController, ShowAgainRebuildsTheCards) {
    EndLevelFixture f;
    f.Show();
    const auto first = f.controller.TaskItems()[0];
    f.controller.ResetState();
    f.Show();

    ASSERT_EQ(f.controller.TaskItems().size(), 2U);
    EXPECT_NE(f.controller.TaskItems()[0], first);
    // The balance is raised after the cards were built, so the press has to use the balance of
    // that moment and not one stored by Show.
    f.SetShovels(5);
    f.controller.TaskItems()[0]->TodoItem().OnShovelButtonClick();
    // A single entry shows that the discarded cards left no second handler behind.
    EXPECT_EQ(f.ran, std::vector<std::string>{"shovels Fence"}) << "the new cards run the task once";
}

// Stands in for the adventure with a single switch, which the tests flip directly.
class FakePuzzleAdventure final : public IPuzzleAdventure {
public:
    bool IsAbleToShowPuzzleTasks() override { return running; }
    bool running = true;
};

// The puzzle adventure's entry card over a fake adventure: the card's next-level exit is the popup's.
struct PuzzleFixture : EndLevelFixture {
    // The base fixture has already built the controller by now, so the adventure and its hooks
    // reach it through the shared services object.
    PuzzleFixture() {
        endLevel->PuzzleAdventure = adventure;
        endLevel->IsAbleToShowPuzzleTaskItem = [this] { return itemAble; };
        // Keeps the exit that the controller installs on the card, so a test can use it as a press
        // would, even after the controller is gone.
        endLevel->SetPuzzleNextLevelCallback = [this](std::function<void()> callback) {
            cardNextLevel = std::move(callback);
        };
    }
    std::shared_ptr<FakePuzzleAdventure> adventure = std::make_shared<FakePuzzleAdventure>();
    bool itemAble = true;
    std::function<void()> cardNextLevel;
};

TEST(EndLevelTasksScrollerController, PuzzleEntryIsOfferedOnlyWhileTheAdventureRunsAndItsCardCanShow) {
    struct Row {
        bool adventure;
        bool running;
        bool itemAble;
        bool offered;
    };
    // All three conditions have to hold: the first row meets them and each later row breaks one,
    // the last by having no adventure object at all.
    for (const Row& row : {Row{true, true, true, true}, Row{true, false, true, false}, Row{true, true, false, false},
                           Row{false, true, true, false}}) {
        SCOPED_TRACE(std::to_string(row.adventure) + std::to_string(row.running) + std::to_string(row.itemAble));
        PuzzleFixture f;
        f.adventure->running = row.running;
        f.itemAble = row.itemAble;
        if (!row.adventure) {
            // A null adventure is a valid setup, so the controller must test the pointer before
            // asking whether the adventure runs.
            f.endLevel->PuzzleAdventure = nullptr;
        }
        EXPECT_EQ(f.controller.IsAbleToShowPuzzleTasks(), row.offered);
    }
}

// Covers the whole life of the entry: shown, used to go on, reset, and then used once more after
// its controller has been destroyed.
TEST(EndLevelTasksScrollerController, PuzzleEntryShowsTheAreaAndLeadsToTheNextLevelUntilTheAreaIsGone) {
    auto f = std::make_unique<PuzzleFixture>();
    f->controller.ShowPuzzleTask([&f] { f->ran.push_back("next level"); });
    EXPECT_TRUE(f->controller.PuzzleTaskShown());
    EXPECT_TRUE(f->view->CanvasActive());
    EXPECT_TRUE(f->view->TasksShown());
    EXPECT_TRUE(f->controller.TaskItems().empty()) << "no farm card beside the entry";
    ASSERT_TRUE(f->cardNextLevel);
    f->cardNextLevel();
    EXPECT_EQ(f->ran, std::vector<std::string>{"next level"});

    f->controller.ResetState();
    EXPECT_FALSE(f->controller.PuzzleTaskShown());
    EXPECT_FALSE(f->view->CanvasActive());

    // The card outlives the area of a popup that has gone: its exit then goes nowhere.
    std::function<void()> kept = f->cardNextLevel;
    std::vector<std::string> ran;
    {
        // A second controller over the same services and view. Showing its entry replaces the
        // stored exit, so the copy taken below leads to this controller, which ends with the
        // block.
        EndLevelTasksScrollerController gone{f->endLevel, f->view};
        gone.ShowPuzzleTask([&ran] { ran.push_back("next level"); });
        kept = f->cardNextLevel;
    }
    // The list is declared outside the block, so a call that wrongly got through would show up as
    // an entry in it.
    kept();
    EXPECT_TRUE(ran.empty());
}

} // namespace
} // namespace Corvella::Tillora
