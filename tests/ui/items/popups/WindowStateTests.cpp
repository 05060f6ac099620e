/*
 * Checks how a window is shown and hidden with a fade. The active flag switches at once, while the
 * alpha of the canvas group follows over time, so the two can disagree during a fade. Tests step
 * the clock with RunFor and read both.
 */
#include "ui/items/popups/WindowState.h"

#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;

class WindowStateTest : public Effects::Testing::EffectTest {
protected:
    WindowStateTest() {
        GameObject* window = GameObject::Create("Window", canvasObject);
        group = window->AddComponent<Engine::UI::CanvasGroup>();
        state.windowObject.Reset(window);
        state.canvasGroup.Reset(group);
    }
    WindowState state;
    Engine::UI::CanvasGroup* group = nullptr;
};

TEST_F(WindowStateTest, InitHidesTheWindow) {
    state.Init();
    EXPECT_FALSE(state.windowObject->ActiveSelf());
}

// The times add up: alpha is still 0 at 0.09, above 0 at 0.20 and 1 at 0.40. The delay thus ends
// somewhere between the first two, and the fade is over by the last.
TEST_F(WindowStateTest, ShowingFadesInAfterTheDelayAndEndsFullyOpaque) {
    state.Init();
    state.SetState(true);
    EXPECT_TRUE(state.windowObject->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    RunFor(0.09);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    RunFor(0.11);
    EXPECT_GT(group->Alpha(), 0.0f);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_FALSE(state.IsFading());
}

TEST_F(WindowStateTest, HidingDeactivatesAtOnceAndTheFadeRunsOnTheHiddenWindow) {
    // Init is not called here; SetState needs nothing but the two references from the fixture.
    state.SetState(true);
    RunFor(0.4);
    state.SetState(false);
    EXPECT_FALSE(state.windowObject->ActiveSelf());
    // The alpha has not moved yet. It reaches 0 while the window is inactive, so the fade cannot
    // depend on the window's own updates.
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    RunFor(0.4);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

// Hides the window 0.2 into the showing fade. If that fade kept running, it would pull the alpha
// back towards 1.
TEST_F(WindowStateTest, ANewStateStopsTheRunningFade) {
    state.SetState(true);
    RunFor(0.2);
    state.SetState(false);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(state.windowObject->ActiveSelf());
}

} // namespace
} // namespace Corvella::Tillora
