// The task row: its price, the video button against the ad cap and the video progress, and what a press does.

#include "LobbyTaskTestSupport.h"

#include "tasks/lobby/TodoItemController.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// Base classes are constructed before members, so the services that LobbyFixture supplies exist
// when `row` is built from them. `task` is filled later, in the constructor body, so the row
// starts without a task.
class TodoItemTest : public ::testing::Test, public LobbyFixture {
protected:
    TodoItemTest() { task = AddTask("clean_fountain", 3, "Clean the fountain"); }
    // A row loaded with the task, paid by `needed` videos of which `watched` are seen.
    TodoItemController& Load(std::int32_t needed, std::int32_t watched) {
        // The price goes in before LoadTask so that the load finds it; a test that skips this
        // helper loads a task with no video price.
        videoPrices["clean_fountain"] = {needed, watched};
        row.LoadTask(task, "LobbyTodoItemController");
        return row;
    }

    LobbyServices::TaskPtr task;
    TodoItemController row{services};
};

TEST_F(TodoItemTest, TheVideoProgressShowsAsCountFreeOrLoading) {
    struct Case {
        const char* name;
        std::int32_t needed;
        std::int32_t watched;
        bool videoReady;
        const char* text;
        bool interactable;
    };
    // A claimable task outranks a missing video: 2 of 2 watched reads FREE and stays pressable. A
    // price of one video also reads FREE, not 0/1.
    const Case cases[] = {
        {"one of three watched", 3, 1, true, "1/3", true},
        {"no video ready", 3, 1, false, "Loading...", false},
        {"one video pays it", 1, 0, true, "FREE", true},
        {"already claimable, no video ready", 2, 2, false, "FREE", true},
    };
    for (const Case& c : cases) {
        ads->ready = c.videoReady;
        // A new row for each case keeps the text and timer of the previous case out of the result.
        TodoItemController fresh(services);
        videoPrices["clean_fountain"] = {c.needed, c.watched};
        fresh.LoadTask(task, "");
        EXPECT_EQ(fresh.RvProgressText(), c.text) << c.name;
        EXPECT_EQ(fresh.PriceText(), c.text) << c.name;
        EXPECT_EQ(fresh.WatchButtonInteractable(), c.interactable) << c.name;
        // The icons follow readiness alone, so the last case shows FREE together with the loading
        // icon.
        EXPECT_EQ(fresh.RvIconShown(), c.videoReady) << c.name;
        EXPECT_EQ(fresh.RvLoadingIconShown(), !c.videoReady) << c.name;
    }
}

TEST_F(TodoItemTest, WhileLoadingTheRowLooksAgainAfterOneSecond) {
    ads->ready = false;
    Load(3, 1);
    EXPECT_EQ(row.RvProgressText(), "Loading...");
    ads->ready = true;
    // The video is ready by now, but 0.6 s is short of the one-second look. The next 0.5 s brings
    // the total to 1.1 s and the text changes.
    row.Update(0.6f);
    EXPECT_EQ(row.RvProgressText(), "Loading...");
    row.Update(0.5f);
    EXPECT_EQ(row.RvProgressText(), "1/3");
    EXPECT_EQ(row.UpdateTimer(), 0.0f) << "no further look once a video is ready";
}

TEST_F(TodoItemTest, TheVideoButtonShowsOnlyWhenTheMissingVideosFitUnderTheAdCap) {
    struct Case {
        std::int32_t left;
        bool shown;
    };
    // The missing videos must be fewer than those left: with 2 missing, 2 left still hides the
    // button and 3 left shows it.
    for (const Case& c : {Case{1, false}, Case{2, false}, Case{3, true}}) {
        ads->leftUntilCap = c.left;
        Load(3, 1); // 2 still missing
        EXPECT_EQ(row.WatchButtonShown(), c.shown) << c.left << " left before the cap";
    }
    ads->leftUntilCap = 0;
    Load(2, 2);
    EXPECT_TRUE(row.WatchButtonShown()) << "a claimable task keeps its button";
}

TEST_F(TodoItemTest, ARowWithoutVideoPriceShowsItsShovelsAndTheListDecidesTheVideoButton) {
    // Both flags are set before the load, which has to keep them when the task has no video price.
    row.SetWatchButtonIsOn(true);
    row.SetShovelVisible(false);
    row.LoadTask(task, "");
    EXPECT_EQ(row.DescriptionText(), "Clean the fountain");
    EXPECT_EQ(row.PriceText(), "3");
    EXPECT_TRUE(row.WatchButtonShown());
    EXPECT_FALSE(row.ShovelButtonShown());
    EXPECT_EQ(row.Sender(), "TodoItemController") << "an empty sender keeps the default";
}

TEST_F(TodoItemTest, WatchedVideosCountUntilTheGoalAndThenRaiseIt) {
    std::vector<std::string> goals;
    // The subscription is declared after `goals`, so it is destroyed before the vector its lambda
    // refers to.
    auto subscription =
        row.RvGoalAchieved.Subscribe([&goals](const LobbyServices::TaskPtr& t) { goals.push_back(t->name); });
    Load(2, 0);
    row.OnWatchButtonClick();
    EXPECT_TRUE(goals.empty());
    EXPECT_EQ(row.RvProgressText(), "1/2");
    row.OnWatchButtonClick();
    EXPECT_EQ(goals, std::vector<std::string>{"clean_fountain"});
    EXPECT_EQ(ads->shown, (std::vector<std::string>{"Task:LobbyTodoItemController", "Task:LobbyTodoItemController"}));

    // From here the row needs three videos. `ads->shown` is not cleared, so the final size of 3 is
    // the two earlier videos plus this unfinished one; the press without a ready video adds none.
    ads->watchedToTheEnd = false;
    Load(3, 0);
    row.OnWatchButtonClick();
    EXPECT_EQ(videoPrices["clean_fountain"].watched, 0) << "a video not watched to the end counts nothing";
    ads->ready = false;
    row.OnWatchButtonClick();
    EXPECT_EQ(adsNotReady, 1);
    EXPECT_EQ(ads->shown.size(), 3u);
}

TEST_F(TodoItemTest, AShovelPressIsLeftToTheList) {
    std::vector<std::string> pressed;
    auto subscription =
        row.ShovelsButtonClicked.Subscribe([&pressed](const LobbyServices::TaskPtr& t) { pressed.push_back(t->name); });
    row.LoadTask(task, "");
    // The press only raises the event with the task; `bought` staying empty shows that the row
    // pays for nothing itself.
    row.OnShovelButtonClick();
    EXPECT_EQ(pressed, std::vector<std::string>{"clean_fountain"});
    EXPECT_TRUE(bought.empty());
}

} // namespace
} // namespace Corvella::Tillora::Testing
