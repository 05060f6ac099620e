// The lobby task tab: its rows, folding away on camera moves, the location-completed title, and the popup that
// holds it.

#include "LobbyTaskTestSupport.h"

#include "tasks/lobby/ChooseTaskPopup.h"
#include "tasks/lobby/LobbyTaskTabView.h"

#include "platform/ui/UITestSupport.h"

#include "framework/app/MessengerExtensions.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// Drives a bare LobbyTaskTabView over the lobby fixture's fake services. The tests open the tab,
// move time on by hand through Update, and read back its rows, clips and fold state, plus the
// purchases and HUD calls that the fixture records. No UI runtime is involved, so nothing animates
// unless a test passes time.
class LobbyTaskTabTest : public ::testing::Test, public LobbyFixture {
protected:
    // Members are built before this body runs, so the tab already holds the shared services object
    // when the camera hook is set on it. The player can afford the one task on offer: 5 shovels
    // against a price of 3.
    LobbyTaskTabTest() {
        AddTask("clean_fountain", 3, "Clean the fountain");
        Offer({"clean_fountain"});
        SetShovels(5);
        services->SubscribeCameraMoved = [this](std::function<void()> moved) {
            return cameraMoved.Subscribe(std::move(moved));
        };
    }
    // Frames of 0.1 s for the seconds given.
    void Pass(float seconds) {
        // The slack absorbs the rounding of repeated 0.1f additions. Without it, a sum landing
        // just under the target would run one frame too many. Pass(0.7f) gives 7 frames.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) {
            tab.Update(0.1f);
        }
    }

    // Declared before the tab so that it is destroyed after it, because the tab may still hold a
    // subscription to it.
    Event<> cameraMoved;
    // The services come from the LobbyFixture base, which is complete before this member is
    // initialised.
    LobbyTaskTabView tab{services};
};

TEST_F(LobbyTaskTabTest, TheTabShowsTheNextTaskAndPaysItWithShovelsOrAVideo) {
    tab.ShowTaskTab(nullptr, true);
    ASSERT_EQ(tab.Tasks().TaskItems().size(), 1u);
    TodoItemController& row = *tab.Tasks().TaskItems().front();
    EXPECT_EQ(row.DescriptionText(), "Clean the fountain");
    EXPECT_EQ(row.Sender(), "LobbyTodoItemController");
    EXPECT_TRUE(tab.Panels().TasksShown());
    std::int32_t started = 0;
    auto subscription = tab.TaskStarted.Subscribe([&started] { ++started; });

    row.OnShovelButtonClick();
    // The fake purchase only writes this text: the kind of payment, the task's name and the
    // sender. No shovels are taken and the task stays open, which is why the same tab can be shown
    // again below with the same row.
    EXPECT_EQ(bought, std::vector<std::string>{"shovels clean_fountain lobby_choose_task"});
    EXPECT_EQ(hud, std::vector<std::string>{"HideSequence"});
    EXPECT_EQ(started, 1);
    EXPECT_EQ(tab.LastClip(), "close");

    // A player of the "hide_rv_if_stars_enough" segments sees no video button while shovels are shown.
    segmentKeys.insert("hide_rv_if_stars_enough");
    // The second argument says whether shovels are shown. The segment key hides the video button
    // only together with it.
    tab.ShowTaskTab(nullptr, true);
    EXPECT_FALSE(tab.Tasks().TaskItems().front()->WatchButtonIsOn());
    // The segment key is still set here, so the flag alone brings the video button back.
    tab.ShowTaskTab(nullptr, false);
    EXPECT_TRUE(tab.Tasks().TaskItems().front()->WatchButtonIsOn());
}

TEST_F(LobbyTaskTabTest, NoRowsWhileTheLocationIsMissingOrASeasonalRoomTakesTheTab) {
    // The task is still on offer, so the empty list comes from the missing location alone.
    needsDownloading = true;
    tab.ShowTaskTab(nullptr, true);
    EXPECT_TRUE(tab.Tasks().TaskItems().empty());
    needsDownloading = false;

    // The seasonal name takes the tab away from the tasks even though no room is known for it yet:
    // no rows, no seasonal button, and a log line naming what was not found.
    player().SetActiveSeasonalInVistara(std::string("Winter"));
    tab.ShowTaskTab(nullptr, true);
    EXPECT_FALSE(tab.Panels().TasksShown());
    EXPECT_FALSE(tab.Panels().SeasonalButtonActive());
    EXPECT_EQ(logs->Messages().back(), "Seasonal not found: Winter");
    // With the room known, the same call switches the seasonal button on. The task rows stay
    // hidden in both cases.
    seasonalRooms.insert("Winter");
    tab.ShowTaskTab(nullptr, true);
    EXPECT_FALSE(tab.Panels().TasksShown());
    EXPECT_TRUE(tab.Panels().SeasonalButtonActive());
}

TEST_F(LobbyTaskTabTest, CameraMovesFoldTheTabOnceAndItUnfoldsHalfASecondAfterTheLast) {
    tab.ShowTaskTab(nullptr, true);
    cameraMoved.Raise();
    EXPECT_TRUE(tab.Foldout());
    EXPECT_EQ(tab.LastClip(), "fold_in");
    // The second move comes 0.3 s into the wait and starts it again. At the next check 0.79 s have
    // passed since the first move but only 0.49 s since the second, so a wait counted from the
    // first move would fail there.
    tab.Update(0.3f);
    cameraMoved.Raise();
    // The count of 1 is the fold itself, so opening the tab added no clip to it.
    EXPECT_EQ(tab.ClipsPlayed(), 1) << "a second move does not fold again";
    tab.Update(0.49f);
    EXPECT_TRUE(tab.Foldout()) << "0.49 s after the last move";
    // 0.49 + 0.02 = 0.51 s after the last move, just past the half second.
    tab.Update(0.02f);
    EXPECT_FALSE(tab.Foldout());
    EXPECT_EQ(tab.LastClip(), "fold_out");
    EXPECT_TRUE(tab.LockerShown());

    // Folded by hand, camera moves change nothing; unfolding by hand lets them fold it again.
    tab.OnFoldoutButton();
    EXPECT_TRUE(tab.FoldPermanent());
    // Counted after the fold by hand, so that only clips caused by the camera could change it.
    const std::int32_t clips = tab.ClipsPlayed();
    cameraMoved.Raise();
    // One second is twice the wait, long enough for an automatic unfold to show itself if one were
    // pending.
    Pass(1.0f);
    EXPECT_EQ(tab.ClipsPlayed(), clips);
    tab.OnFoldoutButton();
    EXPECT_FALSE(tab.FoldPermanent());
    EXPECT_FALSE(tab.Foldout());

    // A closed tab stops following the camera.
    tab.HideTaskTab();
    // Counted after closing, so the closing clip is not mistaken for an answer to the camera.
    const std::int32_t closed = tab.ClipsPlayed();
    cameraMoved.Raise();
    EXPECT_EQ(tab.ClipsPlayed(), closed);
    EXPECT_TRUE(tab.Active());
    // Closing leaves the tab active while its clip plays. Four frames of 0.1 s carry it past the
    // 0.33 s.
    Pass(0.4f);
    EXPECT_FALSE(tab.Active()) << "switched off 0.33 s after closing";
}

TEST_F(LobbyTaskTabTest, TheLocationCompletedTitlePulsesInAndOutWhileTheLockerDims) {
    struct Point {
        float at;
        float scale;
        float locker;
    };
    // The locker values lie on straight lines. It rises from 0 to 0.75 in 0.66 s, so at 0.44 s it
    // is 0.75 * 0.44 / 0.66 = 0.5. It falls over an equal 0.66 s that ends at 3.46 s, so at 3.14 s
    // it is 0.75 * 0.32 / 0.66 = 0.36364. The title passes 1.1 on its way in and again on its way
    // out.
    const Point points[] = {{0.44f, 1.1f, 0.5f},  {0.68f, 1.0f, 0.75f},    {2.5f, 1.0f, 0.75f},
                            {2.74f, 1.1f, 0.75f}, {3.14f, 0.0f, 0.36364f}, {3.46f, 0.0f, 0.0f}};
    for (const Point& p : points) {
        // Both curves are static functions of time, so they can be checked at exact moments
        // without stepping a tab.
        EXPECT_NEAR(LobbyTaskTabView::TitleScaleAt(p.at, 1.0f), p.scale, 1e-4) << p.at;
        EXPECT_NEAR(LobbyTaskTabView::LockerAlphaAt(p.at, 0.0f), p.locker, 1e-4) << p.at;
    }
    tab.SetLocationCompletedVisibility(true);
    EXPECT_TRUE(tab.TitleActive());
    // 0.7 s lies just past the end of the first pulse at 0.68 s, where the title rests at full
    // size.
    Pass(0.7f);
    EXPECT_NEAR(tab.TitleScale(), 1.0f, 1e-4);
    // 3.7 s in all, past the last point at 3.46 s, so title and locker have both run out.
    Pass(3.0f);
    EXPECT_NEAR(tab.TitleScale(), 0.0f, 1e-4);
    EXPECT_NEAR(tab.LockerAlpha(), 0.0f, 1e-4);
    // Shrinking to nothing does not end the title; this call is what switches its object off.
    tab.SetLocationCompletedVisibility(false);
    EXPECT_FALSE(tab.TitleActive());
}

// Runs the whole popup in a UI runtime, with the same single affordable task. The tab inside it is
// reached through TabView() once the popup has been shown.
class ChooseTaskPopupTest : public Engine::UI::Testing::UITest, public LobbyFixture {
protected:
    ChooseTaskPopupTest() {
        AddTask("clean_fountain", 3, "Clean the fountain");
        Offer({"clean_fountain"});
        SetShovels(5);
        // Only the component is added. The text and button fields stay unset here, so a test that
        // checks them has to fill them before Show.
        popup =
            Rect("ChooseTaskPopup", nullptr, {0, 0}, {1000, 2000})->GetGameObject()->AddComponent<ChooseTaskPopup>();
        popup->SetServices(services);
    }
    // Opens the popup and keeps what its close callback reports. Data of another type would leave
    // `out` null.
    void Show(bool locationCompleted) {
        popup->Show(
            std::make_shared<ChooseTaskInData>(funnel, true, locationCompleted, nullptr),
            [this](bool cancelled, Popups::PopupDataPtr data) {
                cancelledClose = cancelled;
                out = std::dynamic_pointer_cast<ChooseTaskOutData>(data);
            },
            nullptr, nullptr, nullptr, nullptr);
    }

    FunnelPtr funnel = Funnel::Create(std::string("test"), std::string("tab"), std::nullopt);
    ChooseTaskPopup* popup = nullptr;
    std::shared_ptr<ChooseTaskOutData> out;
    // Starts as true so that a later false proves the callback ran and reported a close that was
    // not cancelled.
    bool cancelledClose = true;
};

TEST_F(ChooseTaskPopupTest, ClosingWithoutATaskGivesTheLobbyItsPanelsBack) {
    Show(true);
    EXPECT_EQ(hud, std::vector<std::string>{"TaskTab out"});
    ASSERT_NE(popup->TabView(), nullptr);
    EXPECT_TRUE(popup->TabView()->TitleActive());
    // The play button's message closes the popup from outside, without any call on the popup
    // itself.
    MessengerExtensions::Send(*messenger, PlayButtonMessage());
    EXPECT_FALSE(cancelledClose);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->ShowLocationCompleted);
    // The very funnel object passed in comes back, not an equal copy.
    EXPECT_EQ(out->Funnel, funnel);
    // No task was started, so both calls are made: the tab icons return and the select-task state
    // is switched off. The next test shows the second one missing after a purchase.
    EXPECT_EQ(hud, (std::vector<std::string>{"TaskTab out", "TaskTab in", "SelectTask off"}));
}

TEST_F(ChooseTaskPopupTest, StartingATaskLeavesTheBottomBarAsItIs) {
    Show(false);
    popup->TabView()->Tasks().TaskItems().front()->OnShovelButtonClick();
    EXPECT_TRUE(popup->TaskWasStarted());
    // Closes straight after the purchase, without waiting for the tab's own closing to play.
    popup->Close();
    EXPECT_EQ(hud, (std::vector<std::string>{"TaskTab out", "HideSequence", "TaskTab in"}));
    EXPECT_EQ(bought, std::vector<std::string>{"shovels clean_fountain lobby_choose_task"});
}

TEST_F(ChooseTaskPopupTest, ItsRunButtonStartsTheShownTaskAndThePopupClosesWithTheTab) {
    Engine::GameObject* go = popup->GetGameObject();
    // The fields are filled before Show, since showing is what writes the task's text and price
    // into them.
    popup->_taskDescriptionText.Reset(
        Engine::GameObject::Create("Description", go)->AddComponent<Engine::UI::TextLabel>());
    popup->_taskCostText.Reset(Engine::GameObject::Create("Cost", go)->AddComponent<Engine::UI::TextLabel>());
    popup->_runTaskButton.Reset(
        Rect("Run", go, {0, 0}, {200, 100})->GetGameObject()->AddComponent<Engine::UI::Button>());
    Show(false);
    EXPECT_EQ(popup->_taskDescriptionText->Text(), "Clean the fountain");
    EXPECT_EQ(popup->_taskCostText->Text(), "3");
    EXPECT_TRUE(popup->_runTaskButton->GetGameObject()->ActiveSelf());

    // Takes the same route as a press on the row: the same purchase with the same sender.
    popup->RunShownTask();
    EXPECT_EQ(bought, std::vector<std::string>{"shovels clean_fountain lobby_choose_task"});
    EXPECT_TRUE(popup->IsShowing()) << "the tab plays its closing first";
    // Half a second covers the tab's 0.33 s closing, after which the popup follows without a call
    // to Close.
    runtime->RunFrames(5, 0.1f);
    EXPECT_FALSE(cancelledClose) << "the popup went with its tab";
    EXPECT_NE(out, nullptr);
    EXPECT_EQ(hud, (std::vector<std::string>{"TaskTab out", "HideSequence", "TaskTab in"}))
        << "a started task keeps the lobby's panels away";

    // Nothing to run: no task on offer leaves the run button away.
    Offer({});
    cancelledClose = true;
    Show(false);
    EXPECT_EQ(popup->_taskDescriptionText->Text(), "");
    EXPECT_FALSE(popup->_runTaskButton->GetGameObject()->ActiveSelf());
    // With no task shown this does nothing; the one purchase counted is the earlier one.
    popup->RunShownTask();
    EXPECT_EQ(bought.size(), 1u);
}

} // namespace
} // namespace Corvella::Tillora::Testing
