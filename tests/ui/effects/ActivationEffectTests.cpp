/*
 * Plays activation, animator, canvas group, destroy and flip effects and checks what happens to
 * their target and on which frame. A test adds an effect, assigns its target, calls Play and then
 * moves time on with Frame or Frames, mostly in steps of 0.5 s, so each delay or duration ends on
 * a known frame. Several tests also call Interrupting, Rewind or disable the effect's object,
 * since these must undo the effect or stop its timers. An effect without its target fails IsValid
 * and logs a warning.
 */
#include "ui/effects/ActivationEffectBase.h"
#include "ui/effects/AnimatorEffects.h"
#include "ui/effects/CanvasEffects.h"
#include "ui/effects/DestroyEffect.h"
#include "ui/effects/FlippEffect.h"

#include "EffectTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Effects {
namespace {

using Testing::EffectTest;

class ActivationTest : public EffectTest {
protected:
    Engine::GameObject* Target(bool active) {
        Engine::GameObject* go = Engine::GameObject::Create("target", canvasObject);
        go->SetActive(active);
        return go;
    }
};

// The target's active flag after each frame of 0.5 s, and when the completion falls.
struct ShowHideCase {
    // Becomes part of the test's name, so it must be unique and made only of characters that
    // GoogleTest accepts there.
    const char* name;
    bool deactivate; // DeactivateEffect instead of ActivateEffect
    float delay;
    float duration;
    std::vector<bool> activeAfterFrame;
    // The frame during which the completion action runs.
    int completionFrame; // 1-based
};

class ShowHideTiming : public ActivationTest, public ::testing::WithParamInterface<ShowHideCase> {};

TEST_P(ShowHideTiming, TargetFollowsTheDelayAndDuration) {
    const ShowHideCase& c = GetParam();
    // The target starts in the opposite of the state the effect sets: visible for
    // DeactivateEffect, hidden for ActivateEffect. Otherwise a missing change would go unnoticed.
    Engine::GameObject* target = Target(c.deactivate);
    // The cast gives both branches a common type; the conditional operator cannot combine two
    // unrelated derived pointers.
    ActivationEffectBase* effect = c.deactivate ? static_cast<ActivationEffectBase*>(AddEffect<DeactivateEffect>("e"))
                                                : AddEffect<ActivateEffect>("e");
    effect->transform.Reset(target->GetTransform());
    effect->delay = c.delay;
    effect->duration = c.duration;
    // Stays 0 if the action never runs or runs inside Play, and no case expects that.
    int completedAt = 0;
    int frame = 0;
    effect->SetOnCompleteAction([&] { completedAt = frame; });
    effect->Play();
    for (bool expected : c.activeAfterFrame) {
        // Counted up before the frame runs, because the completion action reads it during the
        // frame.
        ++frame;
        Frame(0.5f);
        EXPECT_EQ(target->ActiveSelf(), expected) << "after frame " << frame;
    }
    EXPECT_EQ(completedAt, c.completionFrame);
}

// In the first row the delay of 0.5 s ends in frame 1 and shows the target; the 2 s duration ends
// at 2.5 s, in frame 5, which hides it and completes the effect. In the third row the target stays
// visible until its duration of 1 s ends in frame 2. A duration of 0 leaves the target in the new
// state.
INSTANTIATE_TEST_SUITE_P(
    Table, ShowHideTiming,
    ::testing::Values(
        ShowHideCase{
            "ActivateShowsAfterDelayAndHidesAfterDuration", false, 0.5f, 2, {true, true, true, true, false, false}, 5},
        ShowHideCase{"ActivateWithoutDurationStaysOn", false, 0, 0, {true, true}, 1},
        ShowHideCase{"DeactivateHidesAfterDuration", true, 0, 1, {true, false, false}, 2},
        ShowHideCase{"DeactivateWithoutDurationHidesAtOnce", true, 0.5f, 0, {false, false}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActivationTest, ActivateStaysOnUntilInterruptedAndDeactivateRewindsToOn) {
    Engine::GameObject* target = Target(false);
    auto* show = AddEffect<ActivateEffect>("show");
    show->transform.Reset(target->GetTransform());
    show->Play();
    EXPECT_TRUE(target->ActiveSelf()) << "no delay: at once";
    // Interrupting undoes the activation. Without a duration nothing else would switch the target
    // off.
    show->Interrupting();
    EXPECT_FALSE(target->ActiveSelf());

    auto* hide = AddEffect<DeactivateEffect>("hide");
    // The same target is used again and is hidden at this point, so the rewind has to switch it
    // on.
    hide->transform.Reset(target->GetTransform());
    hide->duration = 1;
    hide->Play();
    hide->Rewind();
    EXPECT_TRUE(target->ActiveSelf());
    hide->GetGameObject()->SetActive(false); // disabling kills its timers
    // Two seconds pass, twice the duration, so a timer that was still alive would have hidden the
    // target.
    Frames(4, 0.5f);
    EXPECT_TRUE(target->ActiveSelf());
    EXPECT_TRUE(hide->IsValid(""));
}

TEST_F(ActivationTest, RandomDelayIsDrawnAtEveryReadAndAFixedRangeGivesExactTiming) {
    Engine::GameObject* target = Target(false);
    auto* effect = AddEffect<RandomActivateEffect>("random");
    effect->transform.Reset(target->GetTransform());
    // Equal bounds leave one possible draw, so the timing is exact: shown at 1 s, hidden and
    // completed at 2 s.
    effect->lowDelay = effect->highDelay = 1;
    effect->duration = 1;
    bool done = false;
    effect->SetOnCompleteAction([&] { done = true; });
    effect->Play();
    Frame(0.5f);
    EXPECT_FALSE(target->ActiveSelf());
    Frame(0.5f);
    EXPECT_TRUE(target->ActiveSelf());
    EXPECT_FALSE(done);
    Frame(1.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(target->ActiveSelf());

    effect->lowDelay = 0;
    effect->highDelay = 2;
    bool varies = false;
    // Each call of Delay draws again and also stores the result in the delay field. One differing
    // value among the 20 later draws is enough, as single repeats are allowed.
    const float first = effect->Delay();
    for (int i = 0; i < 20; ++i) {
        const float d = effect->Delay();
        EXPECT_GE(d, 0);
        EXPECT_LE(d, 2);
        EXPECT_FLOAT_EQ(effect->delay, d);
        varies = varies || d != first;
    }
    EXPECT_TRUE(varies);
}

// Neither effect is given a target. The warnings are compared exactly as the effects write them,
// spelling included.
TEST_F(ActivationTest, ValidityChecksNameTheMissingTarget) {
    auto* hide = AddEffect<DeactivateEffect>("hide");
    auto* flip = AddEffect<FlippEffect>("flip");
    EXPECT_FALSE(hide->IsValid(""));
    EXPECT_FALSE(flip->IsValid(""));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning,
                              "<color=red><b>[Effect error]</b></color> DeactivateEffect GetTransform is NULL"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning,
                              "<color=red><b>[Effect error]</b></color> FlippEffect _transfrom is NULL"));
}

TEST_F(ActivationTest, DestroyEffectRemovesItsRootAfterTheDurationOfGameTime) {
    Engine::GameObject* root = Target(true);
    Engine::GameObject::Create("child", root);
    auto* effect = AddEffect<DestroyEffect>("destroy");
    effect->rootGo.Reset(root);
    effect->duration = 1;
    // A watching pointer that tests false once the object is destroyed; the raw pointer could not
    // be checked after that.
    Engine::ObjectPtr<Engine::GameObject> watch(root);
    effect->Play();
    // With the time scale at 0, two seconds of frames do not advance the duration of 1 s. Once the
    // scale is 1 again, 1.5 s are enough to end it.
    runtime->SetTimeScale(0);
    Frames(4, 0.5f);
    EXPECT_TRUE(watch);
    runtime->SetTimeScale(1);
    Frames(3, 0.5f);
    EXPECT_FALSE(watch);
}

class AnimatorEffectTest : public ActivationTest {
protected:
    // The animator starts in "Idle", so a change to "Open" can only come from the effect under
    // test.
    Engine::AnimatorComponent* Animator() {
        auto* component =
            Engine::GameObject::Create("animated", canvasObject)->AddComponent<Engine::AnimatorComponent>();
        component->GetAnimator().AddState({"Idle", 30, 1, true});
        component->GetAnimator().AddState({"Open", 30, 1, false});
        component->GetAnimator().Play("Idle");
        return component;
    }
};

// Three kinds of delay are covered: a negative one waits for the next frame, 0 switches inside
// Play, and a positive one runs a timer that Interrupting cancels.
TEST_F(AnimatorEffectTest, SetStateWaitsItsDelayOrOneFrameForANegativeOne) {
    auto* animator = Animator();
    auto* effect = AddEffect<AnimatorSetStateEffect>("state");
    effect->animator.Reset(animator);
    effect->statename = "Open";
    effect->delay = -1;
    effect->Play();
    EXPECT_EQ(animator->GetAnimator().CurrentStateName(), "Idle");
    Frame();
    EXPECT_EQ(animator->GetAnimator().CurrentStateName(), "Open");

    animator->GetAnimator().Play("Idle");
    effect->delay = 0;
    // The argument of Play becomes the animator's speed.
    effect->Play(2.0f);
    EXPECT_EQ(animator->GetAnimator().CurrentStateName(), "Open") << "no delay: at once";
    EXPECT_FLOAT_EQ(animator->GetAnimator().Speed(), 2);

    animator->GetAnimator().Play("Idle");
    effect->delay = 1;
    effect->Play();
    effect->Interrupting();
    // These 1.5 s go past the delay of 1 s, so a timer that had not been cancelled would have
    // switched to "Open".
    Frames(3, 0.5f);
    EXPECT_EQ(animator->GetAnimator().CurrentStateName(), "Idle");

    effect->statename.clear();
    EXPECT_FALSE(effect->IsValid(""));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "AnimatorSetStateEffect cantains empty states"));
}

TEST_F(AnimatorEffectTest, BoolParameterAndEnabledStateAreApplied) {
    auto* animator = Animator();
    auto* flag = AddEffect<AnimatorBoolEffect>("flag");
    flag->animator.Reset(animator);
    flag->paramName = "open";
    flag->state = true;
    flag->Play();
    EXPECT_TRUE(animator->GetAnimator().GetBool("open"));
    // The disabled animator makes the next Play log a warning, and it is also the starting state
    // for the enabler below.
    animator->SetEnabled(false);
    flag->Play();
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning,
                              "<color=red><b>[Animator is null or disable]</b></color> AnimatorBoolEffect"));

    auto* enabler = AddEffect<ActivateAnimatorEffect>("enabler");
    enabler->transform.Reset(animator->GetTransform());
    enabler->activate = true;
    enabler->delay = 0.5f;
    enabler->duration = 0.5f;
    enabler->Play();
    // Only the delay is over here; the switch needs a further 0.5 s of duration, so it falls in
    // the second frame.
    Frame(0.5f);
    EXPECT_FALSE(animator->Enabled());
    Frame(0.5f);
    EXPECT_TRUE(animator->Enabled()) << "switched after delay plus duration";
}

// Without alpha the flags are set inside Play. With alpha the group fades first, and the flags and
// the follow-up effect come at the end.
TEST_F(ActivationTest, CanvasGroupParamsSetsOrFadesAndInterruptionInvertsTheState) {
    auto* group = Engine::GameObject::Create("group", canvasObject)->AddComponent<Engine::UI::CanvasGroup>();
    group->SetAlpha(0.3f);
    auto* effect = AddEffect<CanvasGroupParams>("params");
    effect->canvasGroup.Reset(group);
    effect->useAlpha = false;
    effect->interactable = false;
    effect->blockRaycast = false;
    effect->ignoreParentGroups = true;
    effect->Play();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.3f) << "only the flags";
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_TRUE(group->IgnoreParentGroups());
    // Every flag is set to the opposite of the configured value; alpha is left alone while
    // useAlpha is false.
    effect->Interrupting();
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_FALSE(group->IgnoreParentGroups());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.3f);

    auto* next = AddProbe("next");
    effect->useAlpha = true;
    effect->alpha = 0.25f;
    effect->duration = 1;
    effect->completeEffect.Reset(next);
    effect->Play();
    // Half of the fade: the flags still have the values that the interruption gave them.
    Frame(0.5f);
    EXPECT_TRUE(group->Interactable()) << "the flags wait for the fade";
    Frames(2, 0.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_EQ(Calls("next").front(), "Play");
    // With useAlpha the interruption inverts alpha too: 1 - 0.25 = 0.75.
    effect->Interrupting();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.75f);
}

// The scale is set to fixed values and not multiplied: from (2, 3, 1) the flip gives (-1, 1, 1),
// and disabling the effect gives (1, 1, 1), not the scale from before the flip.
TEST_F(ActivationTest, FlipMirrorsAndSwitchingOffRestoresTheScale) {
    Engine::GameObject* target = Target(true);
    target->GetTransform()->SetLocalScale({2, 3, 1});
    auto* flip = AddEffect<FlippEffect>("flip");
    flip->transfrom.Reset(target->GetTransform());
    flip->Flipp();
    EXPECT_EQ(target->GetTransform()->LocalScale(), (Engine::Vector3{-1, 1, 1}));
    flip->GetGameObject()->SetActive(false);
    EXPECT_EQ(target->GetTransform()->LocalScale(), (Engine::Vector3{1, 1, 1}));
}

} // namespace
} // namespace Corvella::Effects
