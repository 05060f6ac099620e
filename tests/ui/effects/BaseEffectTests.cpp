/*
 * Pins down when an effect completes and what happens to its completion callback when the effect
 * is replayed, interrupted, destroyed or chained in a sequence. The tests set an effect's fields,
 * call Play and then step the clock with Frame or Frames, so completions fall at known times.
 * Results come from callbacks that count or set a flag, and from a journal in which probe effects
 * record their calls with the time. A callback is used up by the completion that runs it, so a
 * test that needs it again has to assign it again.
 */
#include "ui/effects/BaseEffect.h"
#include "ui/effects/TweenerExtensions.h"

#include "EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Corvella::Effects {
namespace {

using Testing::EffectTest;
using ::testing::ElementsAre;

class BaseEffectTest : public EffectTest {};

// When the completion of one play falls, in frames of 0.5 s of unscaled time.
struct CompletionCase {
    const char* name;
    float delay;
    float duration;
    float timeScale;
    // The completion is due in the frame after these. A delay of 0.5 and a duration of 2 make 2.5
    // s, or five frames, so the value is 4.
    int framesWithoutCompletion;
};

class CompletionTiming : public EffectTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionTiming, CompletesOnceAfterDelayPlusDurationOfUnscaledTime) {
    const CompletionCase& c = GetParam();
    runtime->SetTimeScale(c.timeScale);
    auto* effect = AddEffect<BaseEffect>("timer");
    int completions = 0;
    effect->SetOnCompleteAction([&] { ++completions; });
    effect->Play(c.delay, c.duration);
    EXPECT_FLOAT_EQ(effect->delay, c.delay);
    EXPECT_FLOAT_EQ(effect->duration, c.duration);
    EXPECT_EQ(completions, 0) << "never inside Play";
    Frames(c.framesWithoutCompletion, 0.5f);
    EXPECT_EQ(completions, 0);
    Frame(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(effect->OnCompleteAction()) << "cleared after it ran";
    Frames(4, 0.5f);
    EXPECT_EQ(completions, 1);
}

// The second and third rows differ only in time scale yet expect the same count, which ties the
// timer to unscaled time.
INSTANTIATE_TEST_SUITE_P(Table, CompletionTiming,
                         ::testing::Values(CompletionCase{"ZeroLengthFallsInTheNextFrame", 0, 0, 1, 0},
                                           CompletionCase{"DelayPlusDuration", 0.5f, 2, 1, 4},
                                           CompletionCase{"TimeScaleZeroDoesNotStopIt", 0.5f, 2, 0, 4},
                                           CompletionCase{"DurationOnlyAtTimeScaleZero", 0, 1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A replay does not cancel the play before it: plays at 0 and 0.5 s with a duration of 1 complete
// at 1.0 and 1.5 s. The first completion takes the callback, so the second finds none.
TEST_F(BaseEffectTest, ReplayWithinTheDelayCompletesTwiceAndRunsACallbackAssignedOnceOnce) {
    auto* effect = AddProbe("p");
    int callbacks = 0;
    effect->SetOnCompleteAction([&] { ++callbacks; });
    effect->duration = 1;
    effect->Play();
    Frame(0.5f);
    effect->Play();
    Frames(4, 0.5f);
    EXPECT_THAT(journal, ElementsAre("p:Play@0.000", "p:Play@0.500", "p:Complete@1.000", "p:Complete@1.500"));
    EXPECT_EQ(callbacks, 1);
}

// If the first callback outlived its completion, the second play would run it again and the list
// would read 1, 1, 2, 3.
TEST_F(BaseEffectTest, ReplayAfterTheOwnerAssignsAgainRunsEachCallbackOnce) {
    auto* effect = AddEffect<BaseEffect>("timer");
    std::vector<int> calls;
    effect->SetOnCompleteAction([&] { calls.push_back(1); });
    effect->Play();
    Frame();
    effect->AddOnCompleteAction([&] { calls.push_back(2); });
    effect->AddOnCompleteAction([&] { calls.push_back(3); });
    effect->Play();
    Frame();
    EXPECT_THAT(calls, ElementsAre(1, 2, 3));
}

// While looped, 0 reads as -1, a negative count such as -3 is raised to 0, and 4 passes through.
// Otherwise the count is ignored.
TEST_F(BaseEffectTest, GetLoopsReadsLoopsOnlyWhenLooped) {
    struct Case {
        bool looped;
        std::int32_t loops;
        std::int32_t expected;
    };
    auto* effect = AddEffect<BaseEffect>("loops");
    for (const Case c : {Case{true, 0, -1}, Case{true, -3, 0}, Case{true, 4, 4}, Case{false, 4, 0}}) {
        effect->isLooped = c.looped;
        effect->loops = c.loops;
        EXPECT_EQ(effect->GetLoops(), c.expected) << c.looped << " " << c.loops;
    }
}

TEST_F(BaseEffectTest, InterruptingCancelsThePendingCompletionAtOnceOrAfterItsDelay) {
    auto* now = AddEffect<BaseEffect>("now");
    auto* later = AddEffect<BaseEffect>("later");
    int nowDone = 0;
    int laterDone = 0;
    now->SetOnCompleteAction([&] { ++nowDone; });
    later->SetOnCompleteAction([&] { ++laterDone; });
    now->Play(0, 0.5f);
    later->Play(0, 0.5f);
    // A zero delay cancels on the spot, while the 1 s delay below leaves room for the completion
    // due at 0.5 s.
    now->Interrupting(0.0f);
    later->Interrupting(1.0f);
    Frames(4, 0.5f);
    EXPECT_EQ(nowDone, 0);
    EXPECT_EQ(laterDone, 1) << "a completion due within the interruption's delay still runs";

    // Without a fresh callback the unchanged count below would prove nothing. This completion is
    // due at 2 s, the interruption takes hold at 1 s, and the 3 s of frames run past both.
    later->SetOnCompleteAction([&] { ++laterDone; });
    later->Play(0, 2);
    later->Interrupting(1.0f);
    Frames(6, 0.5f);
    EXPECT_EQ(laterDone, 1) << "one due after it is cancelled";
}

TEST_F(BaseEffectTest, PlayWithAVectorNeverCompletes) {
    auto* effect = AddEffect<BaseEffect>("vector");
    bool done = false;
    effect->SetOnCompleteAction([&] { done = true; });
    // This overload leaves no delay tween active, so an owner that waits for its completion would
    // wait for ever.
    effect->Play(Engine::Vector3{1, 2, 3}, true);
    Frames(10, 0.5f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(effect->DelayTween().IsActive());
}

TEST_F(BaseEffectTest, CompleteResetsTheStateWhenAskedAlsoWithoutACallback) {
    auto* effect = AddProbe("p");
    effect->Complete();
    effect->IsResetOnComplete = true;
    effect->Complete();
    EXPECT_THAT(Calls("p"), ElementsAre("Complete", "Complete", "ResetState"));
}

TEST_F(BaseEffectTest, AutostartPlaysOnceWhenTheComponentStarts) {
    auto* idle = AddProbe("idle");
    auto* auto_ = AddProbe("auto");
    // Set before the first frame, because the component starts during that frame.
    auto_->autostart = true;
    (void)idle;
    Frames(2);
    EXPECT_THAT(Calls("auto"), ElementsAre("Play", "Complete"));
    EXPECT_TRUE(Calls("idle").empty());
}

TEST_F(BaseEffectTest, DestroyedEffectStillRunsTheOwnersCallbackWithoutTouchingTheEffect) {
    auto* effect = AddProbe("p");
    effect->IsResetOnComplete = true;
    effect->duration = 1;
    bool released = false;
    effect->SetOnCompleteAction([&] { released = true; });
    effect->Play();
    // The pending completion outlives the effect, so it must reach the callback without going
    // through the effect's freed memory when it falls due at 1 s.
    Engine::Object::DestroyImmediate(effect->GetGameObject());
    Frame(0.5f); // the destroyed effect's memory is released at the end of this frame
    EXPECT_FALSE(released);
    Frames(2, 0.5f);
    EXPECT_TRUE(released) << "the owner waiting on the completion is released";
    EXPECT_THAT(Calls("p"), ElementsAre("Play")) << "neither Complete nor ResetState ran on the freed effect";
}

TEST_F(BaseEffectTest, KillAndClearIgnoresMissingAndFinishedTweensAndKillsActiveOnes) {
    Engine::Tween missing;
    TweenerExtensions::KillAndClear(missing);
    EXPECT_FALSE(missing.IsActive());

    bool ran = false;
    Engine::Tween pending = tweens.DelayedCall(1, [&] { ran = true; });
    // Both handles refer to one tween, so a kill through `pending` shows in `copy`, which then
    // serves as the finished tween.
    Engine::Tween copy = pending;
    TweenerExtensions::KillAndClear(pending);
    EXPECT_FALSE(copy.IsActive());
    TweenerExtensions::KillAndClear(copy);
    Frames(3, 0.5f);
    EXPECT_FALSE(ran);

    Engine::Tween completed = tweens.DelayedCall(1, [&] { ran = true; });
    TweenerExtensions::KillAndClear(completed, true);
    EXPECT_TRUE(ran) << "completing first runs the end";
}

TEST_F(BaseEffectTest, AppendChainsEffectsAndKillingTheSequenceInterruptsThem) {
    auto* first = AddProbe("a");
    auto* second = AddProbe("b");
    first->duration = 1;
    second->delay = 0.5f;
    Engine::Sequence sequence = tweens.CreateSequence();
    // An appended effect takes up its delay plus its duration: 1 s for `first` and 0.5 s for
    // `second`, hence the 1.5 s below.
    TweenerExtensions::Append(sequence, first);
    TweenerExtensions::Append(sequence, nullptr);
    TweenerExtensions::Append(sequence, second);
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning,
                              "Not set an instance of an Effect to append to the Tweener sequence! Skipping..."));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f) << "the missing effect added nothing";
    Frames(2, 0.5f); // the sequence starts in the first frame: its time is the clock minus 0.5
    EXPECT_THAT(journal, ElementsAre("a:Play@0.500", "b:Play@1.000"));
    sequence.Kill();
    EXPECT_EQ(Calls("a").back(), "Interrupting");
    EXPECT_EQ(Calls("b").back(), "Interrupting");
}

} // namespace
} // namespace Corvella::Effects
