// The bubble gift's button on the level screen: shown from the catch until the gift is opened, its timer and its
// collect face, pressing it, and the first catch's tip, which waits for the butterfly to land and holds the
// placement queue until it is closed.

#include "wordgame/screen/BubbleGiftButton.h"

#include "platform/engine/EngineTestSupport.h"

#include "framework/core/TimerQueue.h"
#include "platform/engine/GameObject.h"
#include "ui/widgets/UISafeTool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

class NoGiftView final : public IBubbleGiftItemView {
public:
    void EnableView() override {}
    void DisableView() override {}
};

// An action queued behind the tip: it runs once the tip has let the queue go.
class MarkAction final : public PlacementAction {
public:
    // Keeps a reference, not a copy, so the bool has to outlive the queued action. The two null
    // arguments go to the base class, as this action uses nothing from it.
    explicit MarkAction(bool& ran) : PlacementAction(nullptr, nullptr), ran_(ran) {}
    // Finishes in the same call that starts it, so it holds nothing behind it; whether ran_ is set
    // tells if the queue got as far as this action.
    Task<> InvokeAsync(CancellationToken) override {
        ran_ = true;
        co_return;
    }

private:
    bool& ran_;
};

class BubbleGiftButtonTest : public Engine::Testing::EngineTest {
protected:
    // Wires the controller to the fixture's own fields, then builds by hand the object tree that
    // the view's references point into. The view is not handed to the controller here: each test
    // calls SetView itself, so it can first choose the state the button is built in.
    BubbleGiftButtonTest() {
        placements->AddPlacement("Start");
        placements->Invoke("Start");
        BubbleGiftButtonServices services;
        // The state callbacks capture this and read the fields on each call, so a test changes the
        // game's state just by assigning enabled, caught, opened or left.
        services.IsEnabled = [this] { return enabled; };
        services.IsButterflyCollected = [this] { return caught; };
        services.IsRewardCollected = [this] { return opened; };
        services.TimeLeft = [this] { return left; };
        services.OpenPopup = [this] {
            ++popups;
            return true;
        };
        // DidSeeTutorial and MarkTutorialSeen share one set: a name the controller marks counts as
        // seen for the next catch, and a test that wants no tip inserts the name beforehand.
        services.DidSeeTutorial = [this](const std::string& name) { return seen.count(name) > 0; };
        services.MarkTutorialSeen = [this](const std::string& name) { seen.insert(name); };
        services.SendTutorialEvent = [this](const std::string& name) { events.push_back(name); };
        // The same collection stays with the fixture, so Step can drive the queue and a test can
        // put its own action behind the tip. The member is declared further down but is already
        // set, as member initialisers run before the constructor's body.
        services.Placements = placements;
        controller = std::make_shared<BubbleGiftButtonController>(std::move(services));

        Engine::GameObject* host = Engine::GameObject::Create("Gift");
        view = host->AddComponent<BubbleGiftButtonView>();
        Engine::GameObject* root = Engine::GameObject::Create("Button", host);
        // The button's root is a child of the view's object, with the flying butterfly and the tip
        // beside it rather than under it, so both can show while the root is hidden.
        view->_root.Reset(root);
        view->_button.Reset(root->AddComponent<Engine::UI::Button>());
        view->_timerText.Reset(Engine::GameObject::Create("Timer", root)->AddComponent<Engine::UI::TextLabel>());
        view->_collectView.Reset(Engine::GameObject::Create("Collect", root));
        view->_flyObject.Reset(Engine::GameObject::Create("Fly", host));
        view->_flyObject->SetActive(false);
        Engine::GameObject* tip = Engine::GameObject::Create("Tip", host);
        view->_tutorialButton.Reset(Engine::GameObject::Create("Ok", tip)->AddComponent<Engine::UI::Button>());
        // Hidden before the controller sees the view, so a tip found active later was switched on
        // by the code under test.
        tip->SetActive(false);
        view->_tutorial.Reset(tip);
    }

    // These helpers read each object's own active flag and not its parents', so TimerShown and
    // CollectShown tell which face is chosen, not whether the button as a whole is visible.
    bool Shown() const { return view->_root->ActiveSelf(); }
    bool TimerShown() const { return view->_timerText->GetGameObject()->ActiveSelf(); }
    std::string Timer() const { return view->_timerText->Text(); }
    bool CollectShown() const { return view->_collectView->ActiveSelf(); }
    bool TipShown() const { return view->_tutorial->ActiveSelf(); }
    // Moves the placement queue, the engine's frames and the timer queue on together in steps of
    // 0.1 s. Adding 0.5 rounds to the nearest step, so a product just under a whole number loses
    // none: 0.8 s gives 8.5, cut to 8 steps. The gift's own time does not run here; a test sets
    // left by hand.
    void Step(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            placements->Update();
            Frame(0.1f);
            timers.Advance(100ms);
        }
    }
    // The butterfly caught and flown in, as the level plugin does it.
    void Catch(bool withTutorial = true) {
        // Set ahead of the calls below, so whatever they ask through IsButterflyCollected already
        // sees the catch.
        caught = true;
        controller->EnableView(withTutorial);
        controller->PlayFlyAnimation(from);
    }

    // Declared ahead of the scope that refers to it and of the controller. Members go in reverse
    // order, so the controller is destroyed first, then the scope, then the queue.
    ManualTimerQueue timers;
    TimerQueueScope timerScope{timers};
    bool enabled = true;
    bool caught = false;
    bool opened = false;
    std::chrono::seconds left = 120s;
    int popups = 0;
    std::set<std::string> seen;
    std::vector<std::string> events;
    NoGiftView from;
    std::shared_ptr<PlacementCollection> placements = std::make_shared<PlacementCollection>();
    std::shared_ptr<BubbleGiftButtonController> controller;
    BubbleGiftButtonView* view = nullptr;
};

// Minutes and seconds take two digits, and hours come without a leading zero: 3723 s is 3600 + 2 *
// 60 + 3, so "1:02:03". Time already past, as with -3 s, reads as zero instead of showing a minus
// sign.
TEST(BubbleGiftButtonTimerText, ReadsMinutesAndSecondsAndHoursWhenThereAreAny) {
    const struct {
        std::chrono::seconds left;
        const char* text;
    } cases[] = {{120s, "02:00"}, {119s, "01:59"}, {5s, "00:05"}, {0s, "00:00"}, {-3s, "00:00"}, {3723s, "1:02:03"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BubbleGiftButtonView::TimerText(c.left), c.text) << c.left.count();
    }
}

// Covers a screen built while a gift is already running: SetView alone has to bring the button up,
// with no EnableView call. The tip's name is inserted first to keep the tip out of the way.
TEST_F(BubbleGiftButtonTest, ARunningGiftShowsItsTimerOnAScreenBuiltLaterAndTheCollectFaceOnceFree) {
    caught = true;
    seen.insert(BubbleGiftButtonController::TutorialName);
    controller->SetView(view);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(TimerShown());
    EXPECT_FALSE(CollectShown());
    EXPECT_EQ(Timer(), "02:00");

    // After a whole second of steps the text is still 01:01, because it is read again from
    // TimeLeft and not counted down by the view.
    left = 61s;
    Step(1.0);
    EXPECT_EQ(Timer(), "01:01");
    left = 0s;
    Step(1.0);
    EXPECT_FALSE(TimerShown());
    EXPECT_TRUE(CollectShown());

    view->_button->OnClick().Invoke();
    EXPECT_EQ(popups, 1);
}

// Both cases run on one fixture, so the loop puts the flags back and sets the view again before
// each catch. The popup count is not reset, which means 0 has to hold across both.
TEST_F(BubbleGiftButtonTest, TheButtonGoesWhenTheGiftIsOpenedOrTheFeatureTurnsOffAndNotBeforeACatch) {
    controller->SetView(view);
    EXPECT_FALSE(Shown()) << "no butterfly caught";
    Step(1.0);
    EXPECT_FALSE(Shown());

    const struct {
        const char* name;
        bool opened;
        bool enabled;
    } cases[] = {{"opened", true, true}, {"feature off", false, false}};
    for (const auto& c : cases) {
        opened = false;
        enabled = true;
        seen.insert(BubbleGiftButtonController::TutorialName);
        controller->SetView(view);
        Catch();
        Step(1.0);
        ASSERT_TRUE(Shown()) << c.name;
        opened = c.opened;
        enabled = c.enabled;
        // The two ways out differ: an opened gift is announced through UpdateState and hides the
        // button at once, while the feature going off is announced by nobody and has to be noticed
        // within a second of running.
        if (c.opened) {
            caught = false;
            controller->UpdateState();
        } else {
            Step(1.0);
        }
        EXPECT_FALSE(Shown()) << c.name;
        // Invokes the click event directly, past any input check, so the refusal has to come from
        // the code behind the button.
        view->_button->OnClick().Invoke();
        EXPECT_EQ(popups, 0) << c.name << ": a hidden button opens nothing";
    }
}

// Follows the tip through its whole life: offered at the catch, shown at the landing, closed by
// its button, and gone for later catches.
TEST_F(BubbleGiftButtonTest, TheFirstCatchsTipShowsOnceTheButterflyLandsAndHoldsTheQueueUntilClosed) {
    controller->SetView(view);
    Catch();
    // Both events are already out when the catch returns, before the tip is on screen, so
    // "tutorial_ended" does not mean that the player closed it.
    EXPECT_EQ(events, (std::vector<std::string>{"tutorial_started", "tutorial_ended"}));
    EXPECT_EQ(seen.count(BubbleGiftButtonController::TutorialName), 1u) << "marked seen when offered";
    EXPECT_FALSE(TipShown()) << "the butterfly is still flying";
    Step(0.8);
    ASSERT_TRUE(TipShown());
    bool later = false;
    // Queued while the tip is up, so it can run only when the tip's own action has ended.
    placements->Invoke(std::make_shared<MarkAction>(later), 0);
    EXPECT_FALSE(view->_flyObject->ActiveSelf());
    Step(2.0);
    EXPECT_FALSE(later) << "the tip holds the queue";

    view->_tutorialButton->OnClick().Invoke();
    // Closing takes time: the tip is still there 0.3 s after the press and has gone by 1.3 s, and
    // the queued action has run by then as well.
    Step(0.3);
    EXPECT_TRUE(TipShown()) << "on its way out";
    Step(1.0);
    EXPECT_FALSE(TipShown());
    EXPECT_TRUE(later);

    // A later catch (the tip seen): no tip, nothing held.
    events.clear();
    // The button is taken down first, so the second catch goes through EnableView again as a new
    // one would.
    controller->DisableView();
    Catch();
    Step(1.5);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(TipShown());
}

// The tip is tied to EnableView, not to the flight: with the flight alone no event is sent and the
// name stays unmarked, so the next ordinary catch can still offer it.
TEST_F(BubbleGiftButtonTest, ACatchOnTheLevelCompletingMoveOffersNoTip) {
    controller->SetView(view);
    caught = true;
    // The plugin flies the butterfly in without showing the button (the level is complete).
    controller->PlayFlyAnimation(from);
    Step(1.5);
    EXPECT_FALSE(TipShown());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(seen.count(BubbleGiftButtonController::TutorialName), 0u) << "kept for a later catch";
}

// The button's animator plays "receive" as the butterfly lands and "click" when a press opens a gift; the tip
// lifts the button's canvas to "OverAll" while it shows, plays "out" as it closes and puts the canvas back on
// "Game Elements" once gone.
TEST_F(BubbleGiftButtonTest, TheButtonAndItsTipPlayTheirStatesAndTheTipLiftsTheButtonsCanvas) {
    Engine::GameObject* host = view->GetGameObject();
    auto* main = host->AddComponent<Engine::AnimatorComponent>();
    // The states last 5 s, longer than the steps that follow them, so the state's name can still
    // be read when it is checked.
    for (const char* state : {BubbleGiftButtonView::ClickState, BubbleGiftButtonView::ReceiveState}) {
        main->GetAnimator().AddState({.name = state, .length = 5.0f});
    }
    auto* tipAnimator = view->_tutorial->AddComponent<Engine::AnimatorComponent>();
    tipAnimator->GetAnimator().AddState({.name = BubbleGiftButtonView::TutorialOutState, .length = 5.0f});
    auto* canvas = host->AddComponent<Engine::UI::Canvas>();
    canvas->SetSortingLayerName(BubbleGiftButtonView::GameLayer);
    view->_mainAnimator.Reset(main);
    view->_tutorialAnimator.Reset(tipAnimator);
    view->_mainCanvas.Reset(canvas);
    // Comes after the animators and the canvas are bound, so the controller gets a complete view.
    controller->SetView(view);

    Catch();
    EXPECT_EQ(main->GetAnimator().CurrentStateName(), "");
    Step(0.8);
    EXPECT_EQ(main->GetAnimator().CurrentStateName(), BubbleGiftButtonView::ReceiveState);
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(canvas->SortingLayerName(), BubbleGiftButtonView::TutorialLayer);
    view->_tutorialButton->OnClick().Invoke();
    EXPECT_EQ(tipAnimator->GetAnimator().CurrentStateName(), BubbleGiftButtonView::TutorialOutState);
    EXPECT_EQ(canvas->SortingLayerName(), BubbleGiftButtonView::TutorialLayer) << "while the tip goes";
    // The "out" state lasts 5 s but the tip is gone after 1 s, so its removal does not wait for
    // that state to finish.
    Step(1.0);
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(canvas->SortingLayerName(), BubbleGiftButtonView::GameLayer);

    // Time left is still 120 s here, so a press opens the popup while the timer runs, not just on
    // the collect face.
    view->_button->OnClick().Invoke();
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(main->GetAnimator().CurrentStateName(), BubbleGiftButtonView::ClickState);
}

} // namespace
} // namespace Corvella::Tillora
