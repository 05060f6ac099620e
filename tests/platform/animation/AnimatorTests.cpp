/*
 * Plays clips in an Animator by calling Update with fixed steps, so each result belongs to a known
 * frame. The parameterised test records the frames on which StateFinished fires and compares them
 * with a list for each mix of looping and speed. The other tests drive a small state graph through
 * parameters and check the current state after single updates.
 */
#include "AnimationTestSupport.h"

#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvella::Engine {
namespace {

using Testing::Frame;

struct FinishCase {
    bool loop;
    float speed;
    std::vector<int> frames; // frames (1-based) on which the notice came, over 100 frames
};

class AnimatorFinishNotice : public testing::TestWithParam<FinishCase> {};

TEST_P(AnimatorFinishNotice, ComesOnTheExactFrameOfEveryPass) {
    const auto& c = GetParam();
    Animator animator;
    animator.AddState(AnimationClip{"spin", 30, 1.0f, c.loop});
    animator.SetSpeed(c.speed);
    std::vector<int> frames;
    int frame = 0;
    auto sub = animator.StateFinished.Subscribe([&](const std::string& state, std::int32_t pass) {
        EXPECT_EQ(state, "spin");
        // Passes are numbered from 1, and the list grows after this check, so its size is the
        // number of passes already reported.
        EXPECT_EQ(pass, static_cast<std::int32_t>(frames.size()) + 1);
        frames.push_back(frame);
    });
    ASSERT_TRUE(animator.Play("spin"));
    // Uses the outer `frame`, which the subscriber reads by reference to note when it was called.
    for (frame = 1; frame <= 100; ++frame) {
        animator.Update(Frame);
    }
    EXPECT_EQ(frames, c.frames);
    if (!c.loop) {
        EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1); // holds its last frame
    }
}

// The clip lasts one second, or 30 frames. At speed 2 a pass takes 15 frames; at 0.5 it takes 60,
// and the second would end at 120, after the run.
INSTANTIATE_TEST_SUITE_P(Passes, AnimatorFinishNotice,
                         testing::Values(FinishCase{true, 1, {30, 60, 90}}, FinishCase{false, 1, {30}},
                                         FinishCase{true, 2, {15, 30, 45, 60, 75, 90}}, FinishCase{true, 0.5f, {60}}));

TEST(AnimatorStates, ParametersDriveTransitionsAndTriggersAreUsedUp) {
    Animator animator;
    animator.AddState(AnimationClip{"idle", 30, 1, true});
    animator.AddState(AnimationClip{"jump", 30, 0.5f, false});
    animator.AddState(AnimationClip{"hidden", 30, 0, false});
    animator.AddTransition({"idle", "jump", "Jump", true, -1});
    animator.AddTransition({"jump", "idle", "", true, 1.0f}); // back when the jump has played out
    // The empty source name lets this transition start from whichever state is current.
    animator.AddTransition({"", "hidden", "Visible", false, -1});
    // Set before the first update, since "hidden" is entered as soon as Visible is false.
    animator.SetBool("Visible", true);

    animator.Update(Frame);
    EXPECT_EQ(animator.CurrentStateName(), "idle"); // the default state
    animator.SetTrigger("Jump");
    animator.Update(Frame);
    EXPECT_EQ(animator.CurrentStateName(), "jump");
    EXPECT_FALSE(animator.IsTriggerSet("Jump"));
    // The jump lasts 0.5 s, which is 15 frames; the update after the loop leaves room for the way
    // back.
    for (int i = 0; i < 15; ++i) {
        animator.Update(Frame);
    }
    animator.Update(Frame);
    EXPECT_EQ(animator.CurrentStateName(), "idle");
    animator.SetBool("Visible", false);
    animator.Update(Frame);
    EXPECT_EQ(animator.CurrentStateName(), "hidden");

    EXPECT_FALSE(animator.Play("missing"));
    EXPECT_EQ(animator.CurrentStateName(), "hidden");
    ASSERT_TRUE(animator.Play("idle", 0.25f));
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
}

TEST(AnimatorStates, DisabledAnimatorStandsStill) {
    Animator animator;
    animator.AddState(AnimationClip{"a", 30, 1, true});
    animator.Play("a");
    animator.SetEnabled(false);
    animator.Update(0.5f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0);
}

} // namespace
} // namespace Corvella::Engine
