// The room's task button in the farm HUD and the room tasks popup with its action.

#include "SeasonalTestSupport.h"

#include "tasks/seasonal/SeasonalRoomTaskButtonController.h"
#include "tasks/seasonal/SeasonalRoomTaskPopup.h"
#include "tasks/seasonal/SeasonalRoomTaskPopupAction.h"

#include "features/framework/product/FlowMessages.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// Checks how the room's task progress is shown and acted on, in the farm HUD and in the tasks
// popup. Both use the same kind of button view, which MakeView wires by hand: the HUD controller
// shows or hides it by game mode, and the popup fills it from its in-data and runs the bought
// action on a press. The popup also closes on a play message and switches the task tab's panels,
// which the tests follow through seen. Delays are tested by stepping to just before and just after
// each limit.
class SeasonalTasksTest : public SeasonalTest {
protected:
    SeasonalRoomTaskButtonView* MakeView(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* go = Rect(name, parent, {0, 0}, {200, 80})->GetGameObject();
        auto* view = go->AddComponent<SeasonalRoomTaskButtonView>();
        // The view's own object serves as _parent, and the tests read visibility and scale from
        // that same object.
        view->_parent.Reset(go);
        view->_taskButton.Reset(
            Rect("Buy", go, {0, 0}, {100, 60})->GetGameObject()->AddComponent<Engine::UI::Button>());
        view->_progressText.Reset(
            Rect("Progress", go, {0, 30}, {100, 20})->GetGameObject()->AddComponent<Engine::UI::TextLabel>());
        view->_progressBar.Reset(
            Rect("Bar", go, {0, -30}, {100, 10})->GetGameObject()->AddComponent<Engine::UI::Slider>());
        return view;
    }
};

TEST_F(SeasonalTasksTest, TheHudTaskButtonShowsOnlyInTheRoomModeWithinHalfASecond) {
    Engine::GameObject* holder = Rect("Hud", nullptr, {0, 0}, {300, 100})->GetGameObject();
    holder->SetActive(false);
    SeasonalRoomTaskButtonView* view = MakeView(holder, "TaskButton");
    // The controller sits on the holder and not on the view, so hiding the view leaves the
    // controller active and able to show it again.
    auto* controller = holder->AddComponent<SeasonalRoomTaskButtonController>();
    controller->_view.Reset(view);
    controller->SetServices(Services());
    holder->SetActive(true);

    gameMode = GameMode::SeasonRoom;
    Step(0.5);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    // No event announces the mode change, so the controller has to find it by itself. After 0.45
    // seconds the button is still there, and after 0.55 it must be gone.
    gameMode = GameMode::Vistara;
    Step(0.45);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    Step(0.1);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());

    int presses = 0;
    // Declared after presses, so the subscription is destroyed before the counter that its
    // callback refers to.
    auto subscription = controller->TaskShovelsButtonClick().Subscribe([&] { ++presses; });
    view->_taskButton->OnClick().Invoke();
    EXPECT_EQ(presses, 1);
}

TEST_F(SeasonalTasksTest, TheProgressShowsDoneOverTotalAndAnEmptyBarForNoTasks) {
    struct Case {
        IntProgress progress;
        const char* text;
        float bar;
    };
    // The bar takes done divided by total, 2 / 5 = 0.4. The {0, 0} row guards the division by
    // zero: the bar must read 0, not an undefined value. One view serves all rows, so each update
    // also has to replace the previous result.
    const Case cases[] = {{{2, 5}, "2/5", 0.4f}, {{0, 0}, "0/0", 0.0f}, {{5, 5}, "5/5", 1.0f}};
    SeasonalRoomTaskButtonView* view = MakeView(nullptr, "TaskButton");
    for (const Case& c : cases) {
        view->UpdateProgress(c.progress);
        EXPECT_EQ(view->_progressText->Text(), c.text);
        EXPECT_FLOAT_EQ(view->_progressBar->Value(), c.bar);
    }
}

// Adds a complete popup to the button view. It is awake but not yet shown when a test begins, so a
// test can look at the state before Show.
class SeasonalTasksPopupTest : public SeasonalTasksTest {
protected:
    SeasonalTasksPopupTest() {
        root = Rect("TasksPopup", nullptr, {0, 0}, {400, 600})->GetGameObject();
        root->SetActive(false);
        view = MakeView(root, "TaskButton");
        // The play button gets a parent of its own because the popup scales that parent and not
        // the button, as the scale test reads it.
        Engine::GameObject* mover = Rect("PlayMover", root, {0, -200}, {200, 80})->GetGameObject();
        play = Rect("Play", mover, {0, 0}, {200, 80})->GetGameObject();
        popup = root->AddComponent<SeasonalRoomTaskPopup>();
        popup->_taskButtonView.Reset(view);
        popup->_playButtonView.Reset(play);
        popup->SetServices(Services());
        root->SetActive(true);
    }

    void ShowPopup(IntProgress progress) {
        popup->Show(
            std::make_shared<SeasonalRoomTaskPopupInData>([this] { ++bought; }, progress),
            [this](bool cancelled, Popups::PopupDataPtr) { closes.push_back(cancelled); }, nullptr, nullptr, nullptr,
            nullptr);
    }

    Engine::GameObject* root = nullptr;
    Engine::GameObject* play = nullptr;
    SeasonalRoomTaskButtonView* view = nullptr;
    SeasonalRoomTaskPopup* popup = nullptr;
    int bought = 0;
    std::vector<bool> closes;
};

TEST_F(SeasonalTasksPopupTest, ThePopupBuysWithItsActionWhileShownAndClosesOnPlay) {
    ShowPopup({1, 4});
    EXPECT_EQ(view->_progressText->Text(), "1/4");
    EXPECT_EQ(seen, std::vector<std::string>{"panels off"});
    view->_taskButton->OnClick().Invoke();
    EXPECT_EQ(bought, 1);

    // The play message stands for the player pressing play and must close the popup without
    // cancelling. After that both links are cut: the buy button no longer counts, and a second
    // message adds no second close.
    MessengerExtensions::Send(*messenger, PlayButtonMessage());
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_FALSE(popup->HasAction());
    view->_taskButton->OnClick().Invoke();
    EXPECT_EQ(bought, 1) << "the action is dropped when the popup hides";
    MessengerExtensions::Send(*messenger, PlayButtonMessage());
    EXPECT_EQ(closes.size(), 1u) << "no longer listening";
}

TEST_F(SeasonalTasksPopupTest, TheTaskTabPanelsComeBack0Point4SecondsAfterThePopupStartsHiding) {
    ShowPopup({1, 4});
    // The panels return on a delay that starts here: not yet after 0.35 seconds, but back after
    // 0.45.
    popup->Hide(false);
    Step(0.35);
    EXPECT_EQ(seen, std::vector<std::string>{"panels off"});
    Step(0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"panels off", "panels on"}));
}

TEST_F(SeasonalTasksPopupTest, ItsPartsScaleInAfterTheirDelays) {
    // The scale is already 0 before Show, so the button cannot flash at full size while it waits
    // for its delay.
    EXPECT_FLOAT_EQ(view->GetGameObject()->GetTransform()->LocalScale().x, 0.0f);
    ShowPopup({0, 3});
    Step(0.55);
    EXPECT_FLOAT_EQ(view->GetGameObject()->GetTransform()->LocalScale().x, 0.0f) << "the button waits 0.6 s";
    // Brings the total to 1.15 seconds, by which time both parts must have reached full size.
    Step(0.6);
    EXPECT_FLOAT_EQ(view->GetGameObject()->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(play->GetTransform()->Parent()->LocalScale().x, 1.0f);
}

TEST_F(SeasonalTasksTest, TheActionOpensTheTasksPopupWithoutNeedingAConnectionAndFadesThePanelsOutAtOnce) {
    const SeasonalRoomTaskPopupAction action(nullptr, nullptr,
                                             std::make_shared<SeasonalRoomTaskPopupInData>([] {}, IntProgress(0, 2)),
                                             seasonal.SetTaskTabLobbyIconsState);
    EXPECT_EQ(action.PopupId(), Popups::PopupID::seasonal_room_tasks_popup);
    EXPECT_FALSE(action.RequiresInternet());
    // Creating the action is enough to switch the panels off; nothing has run it or shown a popup
    // yet.
    EXPECT_EQ(seen, std::vector<std::string>{"panels off"});
    ASSERT_TRUE(std::dynamic_pointer_cast<SeasonalRoomTaskPopupInData>(action.PopupInData()));
}

} // namespace
} // namespace Corvella::Tillora::Testing
