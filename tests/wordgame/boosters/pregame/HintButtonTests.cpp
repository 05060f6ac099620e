// The pre-game booster button's faces (owned amount capped at 99, the plus sign, the check mark, the infinity
// sign and the countdown of an unlimited timer), the lock, and the countdown that un-picks the booster when the
// timer runs out and counts down again when a timer is set again.

#include "PreGameTestSupport.h"

#include "player/record/PlayerTime.h"
#include "wordgame/boosters/pregame/HintButton.h"

namespace Corvella::Lexiweave::Testing {
namespace {

using namespace std::chrono_literals;

// Counts the requests to close. It is placed under the same popup as the button and is not passed
// to it in this fixture, so the button has to find the tooltip on its own.
class FakeTooltip final : public Engine::Behaviour, public IPreGameHintsTooltip {
public:
    void HideTooltip() override { ++hidden; }
    int hidden = 0;
};

class HintButtonTest : public PreGameTest {
protected:
    // Wires every image, label and sign by hand, as a scene would, with distinct sprite names so
    // that a wrong colour is visible in a check. The button gets the same clock that the tests
    // advance and a controller with four hints, which is where its un-pick has to arrive.
    HintButtonTest() {
        Engine::GameObject* popup = Rect("PreGamePopup", screenObject, {0, 0}, {800, 400})->GetGameObject();
        tooltip = Rect("Tooltip", popup, {0, 0}, {100, 50})->GetGameObject()->AddComponent<FakeTooltip>();
        Engine::GameObject* object = Rect("AntButton", popup, {0, 0}, {120, 120})->GetGameObject();
        button = object->AddComponent<HintButton>();
        button->_frameImage.Reset(Child<Engine::UI::Image>(object, "Frame"));
        button->_blueFrame = "frame_blue";
        button->_greenFrame = "frame_green";
        button->mainButton.Reset(Child<Engine::UI::Button>(object, "Main"));
        button->_greenSprite = "badge_green";
        button->_blueSprite = "badge_blue";
        button->plusButton.Reset(Child<Engine::UI::Button>(object, "Plus"));
        button->_infinityTimeSign.Reset(Rect("Infinity", object, {0, 0}, {10, 10})->GetGameObject());
        button->_plusSign.Reset(Rect("PlusSign", object, {0, 0}, {10, 10})->GetGameObject());
        button->amountImage.Reset(Child<Engine::UI::Image>(object, "Badge"));
        button->blockImage.Reset(Rect("Lock", object, {0, 0}, {10, 10})->GetGameObject());
        button->amountText.Reset(Child<Engine::UI::TextLabel>(object, "Amount"));
        button->_timeFrame.Reset(Rect("TimeFrame", object, {0, 0}, {10, 10})->GetGameObject());
        button->_timeText.Reset(Child<Engine::UI::TextLabel>(object, "Time"));
        button->v_checkmark.Reset(Rect("Check", object, {0, 0}, {10, 10})->GetGameObject());
        button->Sku = SkuId::Ant;
        button->SkuUnlimited = SkuId::AntUnlimited;
        controller = MakeController(AsHints(FourHints()));
        button->SetServices(profile.clock, controller);
    }

    template <typename T> T* Child(Engine::GameObject* parent, const std::string& name) {
        return Rect(name, parent, {0, 0}, {10, 10})->GetGameObject()->AddComponent<T>();
    }

    // Gives an absolute end time: the clock's present moment in ticks plus the given seconds times
    // the ticks per second. It must be computed when the timer is set, since the clock moves on
    // during a test.
    std::int64_t TicksIn(std::chrono::seconds from) const {
        return PlayerTime::ToTicks(profile.clock->UtcNow()) + from.count() * PlayerTime::TicksPerSecond;
    }

    // Seconds of both the player's clock and the frames.
    void Wait(std::chrono::seconds seconds) {
        // Each second is ten rounds of 100 ms, so 2 s makes 20 rounds. The clock moves before the
        // frame, so the button sees the new time when it updates. Moving only one of the two would
        // leave the countdown's end or its display behind.
        for (std::int64_t i = 0; i < seconds.count() * 10; ++i) {
            profile.clock->Advance(100ms);
            Step(0.1f);
        }
    }

    static bool Shown(const Engine::ObjectPtr<Engine::GameObject>& object) { return object->ActiveSelf(); }

    Engine::ObjectPtr<HintButton> button;
    Engine::ObjectPtr<FakeTooltip> tooltip;
    std::shared_ptr<PreGameBoosterController> controller;
};

TEST_F(HintButtonTest, TheFaceFollowsTheAmountTheUnlimitedTimerAndThePick) {
    // An unlimited timer wins over the amount: with 3 owned the text is empty. Picking hides the
    // amount and shows the check mark, although the label still holds "99". A pick with none owned
    // and no timer is ignored, and the face is the same as without it.
    const struct {
        const char* name;
        std::int64_t amount;
        bool timer;
        bool picked;
        // Expected.
        std::string text;
        bool textShown, plus, infinity, check, timeFrame;
        std::string badge, frame;
    } cases[] = {
        {"250 owned", 250, false, false, "99", true, false, false, false, false, "badge_blue", "frame_blue"},
        {"250 owned, picked", 250, false, true, "99", false, false, false, true, false, "badge_green", "frame_green"},
        {"none owned", 0, false, false, "", false, true, false, false, false, "badge_green", "frame_blue"},
        {"none owned, picked", 0, false, true, "", false, true, false, false, false, "badge_green", "frame_blue"},
        {"unlimited", 3, true, false, "", false, false, true, false, true, "badge_blue", "frame_blue"},
        {"unlimited, picked", 3, true, true, "", false, false, false, true, true, "badge_green", "frame_green"},
    };
    // One button goes through all the rows, so every SetAmount also has to undo the previous face,
    // such as the check mark left by the second row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A timer value of 0 stands for no unlimited timer; otherwise the end lies 600 s ahead,
        // far enough not to run out during the check.
        button->SetAmount(c.amount, c.timer ? TicksIn(600s) : 0, c.picked);
        EXPECT_EQ(button->amountText->Text(), c.text);
        EXPECT_EQ(button->amountText->GetGameObject()->ActiveSelf(), c.textShown);
        EXPECT_EQ(Shown(button->_plusSign), c.plus);
        EXPECT_EQ(Shown(button->_infinityTimeSign), c.infinity);
        EXPECT_EQ(Shown(button->v_checkmark), c.check);
        EXPECT_EQ(Shown(button->_timeFrame), c.timeFrame);
        EXPECT_EQ(button->amountImage->Sprite(), c.badge);
        EXPECT_EQ(button->_frameImage->Sprite(), c.frame);
        EXPECT_EQ(button->IsCountingDown(), c.timer);
    }
}

TEST_F(HintButtonTest, UpdatedIsSetWhenTheAmountOrTimerChanges) {
    button->SetAmount(2, 0, false);
    EXPECT_TRUE(button->Updated);
    // Cleared by hand so that the next call starts from false. That call changes only the pick,
    // which must not set the flag, while going from 2 to 3 afterwards must.
    button->Updated = false;
    button->SetAmount(2, 0, true);
    EXPECT_FALSE(button->Updated);
    button->SetAmount(3, 0, true);
    EXPECT_TRUE(button->Updated);
}

TEST_F(HintButtonTest, ALockedButtonShowsTheLockAndTakesNoPress) {
    button->SetLocked(true);
    EXPECT_TRUE(Shown(button->blockImage));
    EXPECT_FALSE(button->MainButton()->Interactable());
    EXPECT_FALSE(button->PlusButton()->Interactable());
    // The badge is hidden by disabling its image component, so the check is on Enabled and not on
    // the object being active.
    EXPECT_FALSE(button->amountImage->Enabled());
    EXPECT_FALSE(Shown(button->v_checkmark));
    button->SetLocked(false);
    EXPECT_FALSE(Shown(button->blockImage));
    EXPECT_TRUE(button->MainButton()->Interactable());
    // Unlocking gives back the main button alone. The plus button still takes no press, in this
    // test where no amount was ever set.
    EXPECT_FALSE(button->PlusButton()->Interactable());
}

TEST_F(HintButtonTest, WhenTheUnlimitedTimerRunsOutTheBoosterIsUnPickedAndWithNoneOwnedTheTooltipCloses) {
    // One unlimited ant lets the pick succeed although no ordinary ant is owned, so the pick rests
    // entirely on the timer.
    SetAmount(SkuId::AntUnlimited, 1);
    bool success = false;
    controller->PreGameBoostersPick(SkuId::Ant, true, success);
    ASSERT_TRUE(success);
    // The button's own flag is separate from the controller's pick. Both are set here, because
    // both must be cleared when the timer ends.
    button->Picked = true;
    button->SetAmount(0, TicksIn(3s), true);
    EXPECT_EQ(button->_timeText->Text(), "3s");

    // With 2 of the 3 seconds gone, the text must have moved from "3s" to "1s" while the pick is
    // still in place.
    Wait(2s);
    EXPECT_TRUE(button->Picked);
    EXPECT_TRUE(button->IsCountingDown());
    EXPECT_EQ(button->_timeText->Text(), "1s");

    // This brings the total to 4 s, one second past the end, so the frames after the run-out are
    // covered as well.
    Wait(2s);
    EXPECT_FALSE(button->Picked);
    EXPECT_FALSE(controller->IsPreGameBoosterActivated(SkuId::Ant));
    EXPECT_FALSE(button->IsCountingDown());
    EXPECT_TRUE(Shown(button->_plusSign));
    EXPECT_FALSE(Shown(button->_timeFrame));
    // Exactly one request: the frames that follow the end of the countdown must not close the
    // tooltip again.
    EXPECT_EQ(tooltip->hidden, 1);

    // A timer set again counts down again.
    button->SetAmount(0, TicksIn(5s), false);
    EXPECT_TRUE(button->IsCountingDown());
    EXPECT_EQ(button->_timeText->Text(), "5s");
    Wait(2s);
    EXPECT_EQ(button->_timeText->Text(), "3s");
}

TEST_F(HintButtonTest, WithSomeOwnedTheRunOutTimerLeavesTheTooltipOpen) {
    // Two ordinary boosters remain when the timer ends, so the face falls back to the count "2"
    // and there is no reason to close the tooltip.
    button->SetAmount(2, TicksIn(1s), false);
    Wait(2s);
    EXPECT_FALSE(button->IsCountingDown());
    EXPECT_EQ(button->amountText->Text(), "2");
    EXPECT_EQ(tooltip->hidden, 0);
}

} // namespace
} // namespace Corvella::Lexiweave::Testing
