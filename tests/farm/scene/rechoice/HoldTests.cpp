/*
 * Runs holds frame by frame on the rig's fake farm and checks when a hold opens the choices popup
 * and what stops it. A hold starts from a simulated finger or mouse on a task's object, or from a
 * direct OnReChoiceClicked call with false as its second argument. It then passes a 0.2 s delay
 * before the slider shows and 0.85 s of counting, about 1.05 s in all. The waits in the tests are
 * chosen around that sum: shorter ones must open nothing, longer ones must have opened the popup.
 * Opened popups land in the rig's list.
 */
#include "RechoiceTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace Corvella::Tillora::Rechoice::Testing {
namespace {

using Engine::UI::Touch;
using Engine::UI::TouchInput;
using Engine::UI::TouchPhase;

class HoldTest : public RechoiceTest {};

// The slider runs at 1.25 times the speed of the hold, so it fills after 0.85 / 1.25 = 0.68 s and
// stays full for the last 0.17 s. Times are compared within two frames, 0.04 s.
TEST_F(HoldTest, AFingerHeldFor0_2PlusO_85SecondsOpensThePopupAndTheSliderIsFullAt0_68) {
    TaskObject("Hedges", "trim_hedges");
    Press(ScreenOf({0, 0}));
    float held = 0; // from the press
    std::optional<float> shown;
    std::optional<float> full;
    std::optional<float> opened;
    // The limit of 1.5 s ends the loop if the popup does not open, and the assertion after it then
    // fails.
    while (held < 1.5f && !opened) {
        Frame(Step);
        held += Step;
        if (!shown && SliderShown()) {
            shown = held;
        }
        if (!full && slider->Value() >= 1.0f) {
            full = held;
            // The slider fills 1.25 times faster than the hold: at 0.68 s of counting it is full.
            EXPECT_NEAR(held - *shown, 0.68f, 2 * Step);
        }
        if (SliderShown() && slider->Value() < 1.0f) {
            // The frame that shows the slider already counts, hence the added Step. In that frame
            // the expected value is 0.02 / 0.85 * 1.25, about 0.03.
            EXPECT_NEAR(slider->Value(), (held - *shown + Step) / 0.85f * 1.25f, 0.05f) << held;
        }
        if (!popups.empty()) {
            opened = held;
        }
    }
    ASSERT_TRUE(shown && full && opened);
    EXPECT_NEAR(*shown, 0.2f, 2 * Step) << "the slider shows after the real-time delay";
    EXPECT_NEAR(*opened, 0.2f + 0.85f, 2 * Step);
    EXPECT_FALSE(SliderShown()) << "the slider hides when the popup opens";
    EXPECT_FALSE(controller->IsHolding());
    // Opening the popup only queues its action. The flag turns true when the placements step their
    // queues, so this update must come before the check.
    placements->Update();
    EXPECT_TRUE(*popups.front().ran) << "the popup action runs on an immediate queue of the placements";
}

TEST_F(HoldTest, AHoldLastingLessThanItsTimeOpensNothing) {
    TaskObject("Hedges", "trim_hedges");
    Press(ScreenOf({0, 0}));
    // Press takes one frame and this wait 48 more, 0.98 s in all, which is short of the 1.05 s
    // needed.
    Hold(0.95f);
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(controller->IsHolding());
    Lift();
    Hold(0.5f);
    EXPECT_TRUE(popups.empty());
    EXPECT_FALSE(controller->IsHolding());
    EXPECT_FALSE(SliderShown());
    EXPECT_EQ(slider->Value(), 0.0f);
}

struct CancelCase {
    const char* name;
    // Seconds held after the press before the act happens. At 0.1 the slider is not shown yet, at
    // 0.5 it is already filling.
    float at;
    // The type here is the base fixture because HoldCancelTest is declared further down. The
    // panning cases cast back to it, which holds because the acts are given the running
    // HoldCancelTest.
    std::function<void(RechoiceTest&)> act;
    bool cancels;
};

class HoldCancelTest : public HoldTest {
public:
    // Shifts the camera by world units in a single step, leaving y and z as they are.
    void Pan(float dx) {
        const Engine::Vector3 p = camera->GetTransform()->Position();
        camera->GetTransform()->SetPosition({p.x + dx, p.y, p.z});
    }
};

TEST_F(HoldCancelTest, LiftingASecondFingerZoomingOrPanningPastTheThresholdCancelsAndHidesTheSlider) {
    const Engine::Vector2 at = ScreenOf({0, 0});
    const std::vector<CancelCase> cases = {
        {"finger lifted", 0.5f, [](RechoiceTest& t) { t.Lift(); }, true},
        {"finger lifted before the delay", 0.1f, [](RechoiceTest& t) { t.Lift(); }, true},
        {"second finger", 0.5f,
         [at](RechoiceTest&) {
             // The first finger stays where it was, so the added touch is the one thing that
             // changes.
             TouchInput::SetTouches({{0, at, TouchPhase::Stationary}, {1, {10, 10}, TouchPhase::Began}});
         },
         true},
        {"zoom changed", 0.5f, [](RechoiceTest&) { PinchZoom::OnCamZoomChange().Raise(5.0f); }, true},
        {"camera panned 0.3 (threshold 0.2)", 0.5f, [](RechoiceTest& t) { static_cast<HoldCancelTest&>(t).Pan(0.3f); },
         true},
        {"camera panned 0.15", 0.5f, [](RechoiceTest& t) { static_cast<HoldCancelTest&>(t).Pan(0.15f); }, false},
        {"finger leaves the object", 0.5f,
         [](RechoiceTest&) {
             // Pixel (95, 95) is the world point (4.5, 4.5), well outside the object's box, which
             // ends at 1.
             TouchInput::SetTouches({{0, {95, 95}, TouchPhase::Moved}});
         },
         true},
    };
    auto* handler = TaskObject("Hedges", "trim_hedges");
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        popups.clear();
        // Each case starts with the camera back at x = 0, so the pans of 0.3 and 0.15 do not add
        // up.
        camera->GetTransform()->SetPosition({0, 0, camera->GetTransform()->Position().z});
        Press(at);
        Hold(c.at);
        c.act(*this);
        // 1.2 s is longer than a whole hold, so a hold that wrongly went on, or began anew, would
        // show up as a popup.
        Hold(1.2f);
        EXPECT_EQ(popups.size(), c.cancels ? 0u : 1u);
        EXPECT_FALSE(controller->IsHolding());
        EXPECT_FALSE(SliderShown());
        if (c.cancels) {
            EXPECT_TRUE(controller->HeldTask().empty());
        }
        if (!popups.empty()) {
            // The recorded popup does not hide by itself. The re-choice is ended here, because
            // clicks are ignored while one is open and the next case has to start its own hold.
            controller->SetCompleted();
            Hold(1.0f);
        }
        TouchInput::SetTouches({});
        Frame(Step);
        ASSERT_TRUE(handler->IsEnabled());
    }
}

TEST_F(HoldTest, ANewHoldReplacesARunningOneInsteadOfEndingInTheSetupWarning) {
    // The first hold is replaced after 0.1 s, still inside the 0.2 s delay. Only the second task
    // may reach the popup.
    controller->OnReChoiceClicked("fill_pond", false);
    Hold(0.1f);
    TouchInput::SetTouches({{0, {50, 50}, TouchPhase::Stationary}});
    controller->OnReChoiceClicked("trim_hedges", false);
    Hold(1.2f);
    EXPECT_FALSE(LogContains("Task Re-choice was not set up"));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front().request.Task->name, "trim_hedges");
}

TEST_F(HoldTest, AHoldWithoutATaskEndsWithTheSetupWarningAndWithoutFarmSettingsTheCameraNeverCancels) {
    TouchInput::SetTouches({{0, {50, 50}, TouchPhase::Stationary}});
    controller->OnReChoiceClicked("", false);
    // 0.3 s is enough for the delay to pass but far too short for a full hold, so the warning
    // comes before the counting could end.
    Hold(0.3f);
    EXPECT_TRUE(LogContains("<color=red>[RE-CHOICE SETUP ERROR] </color> Task Re-choice was not set up or the Location "
                            "did not pass the Validation"));
    EXPECT_FALSE(controller->IsHolding());

    // The fake farm now returns null camera settings, so there is no pan threshold to compare
    // with. Even a jump of 5 units leaves the hold running.
    farm.settings = nullptr;
    controller->OnReChoiceClicked("trim_hedges", false);
    Hold(0.3f);
    camera->GetTransform()->SetPosition({5, 5, camera->GetTransform()->Position().z});
    Hold(1.0f);
    EXPECT_TRUE(LogContains("no camera settings"));
    EXPECT_EQ(popups.size(), 1u);
}

TEST_F(HoldTest, ClicksWhileARechoiceIsOpenAreIgnoredAndAButtonClickOpensAtOnce) {
    farm.spot = CameraLocationObjectSettings("trim_hedges", 3, 1, 4, 4);
    // With a camera spot set, this click stays under way while the camera rolls, which leaves time
    // for the second click to arrive and be dropped.
    controller->OnReChoiceClicked("trim_hedges", true);
    EXPECT_TRUE(controller->RechoicesBlokerActive()) << "rolling to the spot";
    TouchInput::SetTouches({{0, {50, 50}, TouchPhase::Stationary}});
    controller->OnReChoiceClicked("trim_hedges", false);
    EXPECT_FALSE(controller->IsHolding());
    // Long enough for the roll and for a whole second hold, so a click that was not ignored would
    // give a second popup.
    Hold(3.0f);
    ASSERT_EQ(popups.size(), 1u);
}

TEST_F(HoldTest, AMousePressHoldsLikeAFinger) {
    TaskObject("Hedges", "trim_hedges");
    // The point (0.5, 0.5) is pixel (55, 55), inside the box around the origin. The last flag is
    // the pressed button, set to false below to release it.
    TouchInput::SetMouse({true, ScreenOf({0.5f, 0.5f}), true});
    Hold(1.2f);
    ASSERT_EQ(popups.size(), 1u);
    TouchInput::SetMouse({true, ScreenOf({0.5f, 0.5f}), false});
    Frame(Step);
}

} // namespace
} // namespace Corvella::Tillora::Rechoice::Testing
