/*
 * Drives a tween manager by hand with chosen time steps and checks values, callbacks and active
 * counts after a known number of frames. The default step of 0.125 s is exact in binary, so frame
 * counts turn into exact times: 4 frames are 0.5 s. Tweens are built and configured first and
 * begin only with a later update. The tweened variables are locals that the manager writes during
 * updates, so no update may reach a live tween after its variable has left scope.
 */
#include "platform/tween/TweenManager.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Engine {
namespace {

// Declared by the test and handed straight to To without an adapter, so tweening by component has
// to work for types the manager cannot know by name.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};
struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

class TweenManagerTest : public testing::Test {
protected:
    // Starting pool sizes, tweens first and sequences second. GoogleTest builds a new fixture
    // object for each test, so the active counts begin at zero.
    TweenManager manager{TweenCapacities{64, 16}};

    // Advances `frames` frames of `dt` seconds on both clocks.
    void Frames(int frames, float dt = 0.125f) {
        for (int i = 0; i < frames; ++i) {
            // The first argument is scaled time and the second unscaled time; equal values stand
            // for a time scale of 1.
            manager.Update(dt, dt);
        }
    }
};

TEST_F(TweenManagerTest, TweenStartsOnTheNextUpdateRunsItsCallbacksAndIsRecycledAtTheEnd) {
    float value = 2;
    std::vector<std::string> calls;
    Tween t = manager.To(value, 6.0f, 1)
                  .SetEase(Ease::Linear)
                  .OnStart([&] { calls.push_back("start@" + std::to_string(value)); })
                  .OnComplete([&] { calls.push_back("complete"); })
                  .OnKill([&] { calls.push_back("kill"); });
    EXPECT_EQ(value, 2); // nothing happens inside the creating call
    Frames(4);
    // Half of the one second has passed: 2 + (6 - 2) * 0.5 = 4.
    EXPECT_FLOAT_EQ(value, 4); // start value read when the tween started
    EXPECT_TRUE(t.IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(value, 6);
    // OnStart still sees the untouched 2, so it runs before the first write. The kill entry
    // follows complete because a finished tween is killed automatically.
    EXPECT_EQ(calls, (std::vector<std::string>{"start@2.000000", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(manager.ActiveTweenCount(), 0);
    Frames(2); // a dead handle stays inert
    t.Kill(true);
    EXPECT_FLOAT_EQ(value, 6);
}

TEST_F(TweenManagerTest, IntegerVectorAndColourValues) {
    int coins = 0;
    Vec3 position{1, 2, 3};
    Rgba colour{1, 1, 1, 1};
    manager.To(coins, 10, 1).SetEase(Ease::Linear);
    manager.To(position, Vec3{3, 2, -1}, 1).SetEase(Ease::Linear);
    manager.To(colour, Rgba{1, 0, 0, 0}, 1).SetEase(Ease::Linear);
    Frames(3);           // 0.375 s
    EXPECT_EQ(coins, 4); // 3.75 rounds to 4
    // At 0.375 of the way x is 1 + 2 * 0.375 = 1.75 and z is 3 - 4 * 0.375 = 1.5, while y has
    // equal ends and stays put.
    EXPECT_FLOAT_EQ(position.x, 1.75f);
    EXPECT_FLOAT_EQ(position.y, 2);
    EXPECT_FLOAT_EQ(position.z, 1.5f);
    EXPECT_FLOAT_EQ(colour.g, 0.625f);
    EXPECT_FLOAT_EQ(colour.a, 0.625f);
    Frames(5);
    EXPECT_EQ(coins, 10);
    EXPECT_FLOAT_EQ(position.z, -1);
    EXPECT_FLOAT_EQ(colour.r, 1);
}

TEST_F(TweenManagerTest, RelativeAndFromTweens) {
    float a = 5;
    float b = 5;
    float c = 5;
    // Relative makes the 2 an offset from the starting value, so a runs from 5 to 7.
    manager.To(a, 2.0f, 1).SetRelative().SetEase(Ease::Linear);
    // From takes over both ends: b runs from 1 to the 5 it held, and the 9 given to To plays no
    // part.
    manager.To(b, 9.0f, 1).From(1.0f).SetEase(Ease::Linear);
    // The true flag makes the From value an offset as well: 5 - 4 = 1 is the start, and the end is
    // again 5.
    manager.To(c, 9.0f, 1).From(-4.0f, true).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(b, 1); // a From tween jumps to its start at once
    EXPECT_FLOAT_EQ(c, 1);
    Frames(4);
    EXPECT_FLOAT_EQ(a, 6);
    EXPECT_FLOAT_EQ(b, 3); // towards where it was, not towards 9
    Frames(4);
    EXPECT_FLOAT_EQ(a, 7);
    EXPECT_FLOAT_EQ(b, 5);
    EXPECT_FLOAT_EQ(c, 5);
}

struct LoopCase {
    const char* name;
    LoopType type;
    // Number of passes; -1 loops without end.
    std::int32_t loops;
    // Frame numbers must rise from entry to entry, because the test can only move time forwards.
    std::vector<std::pair<int, float>> frameValues; // frames of 0.25 s after the start, value then
    // Step-complete calls expected by the last listed frame, not over the whole life of the tween.
    std::int32_t steps;
};

class TweenLoops : public testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, FollowTheLoopKindOverSeveralCycles) {
    const auto& c = GetParam();
    TweenManager manager{TweenCapacities{8, 2}};
    float value = 0;
    std::int32_t steps = 0;
    bool completed = false;
    manager.To(value, 10.0f, 1)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { completed = true; });
    int frame = 0;
    for (const auto& [at, expected] : c.frameValues) {
        // The frame counter is kept between entries, so each one advances only by the difference
        // from the entry before.
        for (; frame < at; ++frame) {
            manager.Update(0.25f, 0.25f);
        }
        EXPECT_NEAR(value, expected, 1e-4) << c.name << " at frame " << at;
    }
    EXPECT_EQ(steps, c.steps) << c.name;
    // A case with a positive loop count must therefore list a frame at or after its end, or this
    // check fails.
    EXPECT_EQ(completed, c.loops > 0) << c.name;
}

// One pass takes 4 frames. Restart reads 0 at frame 4, since an inner boundary already belongs to
// the next pass, but 10 at frame 8, where the last pass ends. Incremental adds 10 per pass, so
// frame 10, at 2.5 passes, gives 25. The endless case stops at frame 46, which is 11.5 passes and
// so 11 completed steps.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenLoops,
    testing::Values(LoopCase{"restart", LoopType::Restart, 2, {{2, 5}, {4, 0}, {6, 5}, {8, 10}, {12, 10}}, 2},
                    LoopCase{"yoyo", LoopType::Yoyo, 3, {{2, 5}, {4, 10}, {6, 5}, {8, 0}, {10, 5}, {12, 10}}, 3},
                    LoopCase{"yoyo-even", LoopType::Yoyo, 2, {{3, 7.5f}, {6, 5}, {8, 0}, {10, 0}}, 2},
                    LoopCase{
                        "incremental", LoopType::Incremental, 3, {{2, 5}, {4, 10}, {6, 15}, {10, 25}, {12, 30}}, 3},
                    LoopCase{"endless-yoyo", LoopType::Yoyo, -1, {{2, 5}, {40, 0}, {42, 5}, {46, 5}}, 11}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in a parameter name, so
        // "yoyo-even" has to become "yoyo_even".
        std::string name = info.param.name;
        for (auto& ch : name) {
            if (ch == '-') {
                ch = '_';
            }
        }
        return name;
    });

TEST_F(TweenManagerTest, CurveEaseShapesTheTweenAndNestedDelaysCountInTheSequence) {
    float swing = 0;
    // The last key of the curve has value 0, so this tween finishes at its starting value and
    // touches 10 only halfway.
    manager.To(swing, 10.0f, 1).SetEase(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}));
    float late = 0;
    Sequence seq = manager.CreateSequence();
    seq.Append(manager.To(late, 1.0f, 0.25f).SetEase(Ease::Linear).SetDelay(0.5f));
    // The delay of the nested tween counts as part of its length: 0.5 + 0.25 = 0.75.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    Frames(4);
    EXPECT_FLOAT_EQ(swing, 10); // out at the middle key
    EXPECT_FLOAT_EQ(late, 0);   // still in its delay
    Frames(4);
    EXPECT_FLOAT_EQ(swing, 0); // and back
    EXPECT_FLOAT_EQ(late, 1);
}

TEST_F(TweenManagerTest, CompletingAnEndlessLoopEndsItsCurrentPass) {
    float value = 0;
    bool completed = false;
    Tween t = manager.To(value, 10.0f, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        completed = true;
    });
    Frames(10); // 1.25 s: on the way back
    t.Complete();
    EXPECT_TRUE(completed);
    // An endless loop has no last pass to jump to, so Complete goes to the end of the pass in
    // progress. That is the second one, which runs backwards and ends at 0.
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, DelayWaitsBeforeStartingAndCarriesTheRemainder) {
    float value = 0;
    bool started = false;
    manager.To(value, 1.0f, 1).SetEase(Ease::Linear).SetDelay(0.3f).OnStart([&] { started = true; });
    Frames(2);
    EXPECT_FALSE(started);
    Frames(1); // 0.375: 0.075 into the tween
    EXPECT_TRUE(started);
    // Three frames make 0.375 s, less the delay of 0.3 leaves 0.075. Dropping the remainder would
    // leave the value at 0 on this frame.
    EXPECT_NEAR(value, 0.075f, 1e-5);
}

TEST_F(TweenManagerTest, TimeScaleZeroStopsScaledTimeButNotUnscaledCallsAndTweens) {
    int unscaledCalls = 0;
    int scaledCalls = 0;
    float scaled = 0;
    float unscaled = 0;
    // Delayed calls run on unscaled time unless the last argument is false. Value tweens are the
    // other way round: they follow scaled time until SetUpdate(true).
    manager.DelayedCall(0.5f, [&] { ++unscaledCalls; });
    manager.DelayedCall(
        0.5f, [&] { ++scaledCalls; }, false);
    manager.To(scaled, 1.0f, 1).SetEase(Ease::Linear);
    manager.To(unscaled, 1.0f, 1).SetEase(Ease::Linear).SetUpdate(true);
    manager.Update(0, 0.25f);
    EXPECT_EQ(unscaledCalls, 0);
    manager.Update(0, 0.25f);
    EXPECT_EQ(unscaledCalls, 1); // exactly on the frame its delay ran out
    for (int i = 0; i < 10; ++i) {
        manager.Update(0, 0.25f);
    }
    EXPECT_EQ(unscaledCalls, 1);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 1);
}

TEST_F(TweenManagerTest, ZeroDelayedCallRunsOnTheNextUpdateNotInside) {
    int calls = 0;
    manager.DelayedCall(0, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    // A frame in which no time passes still runs what is due, so a zero delay means the next
    // update even while both clocks stand still.
    manager.Update(0, 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenManagerTest, SequenceRunsIntervalsAndCallbacksOnTheirFrames) {
    float x = 0;
    float y = 0;
    float z = 0;
    int frame = 0;
    std::vector<std::pair<std::string, int>> calls;
    // The returned callback outlives this call, so the name is copied into it. The frame counter
    // is taken by reference, because it has to be read when the callback runs and not when the
    // sequence is built.
    auto mark = [&](std::string name) { return [&, name] { calls.emplace_back(name, frame); }; };
    Sequence seq = manager.CreateSequence();
    seq.AppendCallback(mark("A"))
        .Append(manager.To(x, 1.0f, 0.5f).SetEase(Ease::Linear))  // 0 .. 0.5
        .AppendInterval(0.25f)                                    // .. 0.75
        .AppendCallback(mark("B"))                                // 0.75
        .Append(manager.To(y, 2.0f, 0.25f).SetEase(Ease::Linear)) // 0.75 .. 1
        .Join(manager.To(z, 1.0f, 0.5f).SetEase(Ease::Linear))    // 0.75 .. 1.25
        .InsertCallback(0.25f, mark("C"));
    seq.OnComplete(mark("done"));
    // Join places z beside the tween appended last, at 0.75 and not at 1. The length is the latest
    // end of any part, 0.75 + 0.5 = 1.25, although y is over at 1.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    for (frame = 1; frame <= 12; ++frame) {
        manager.Update(0.125f, 0.125f);
        if (frame == 2) {
            EXPECT_FLOAT_EQ(x, 0.5f);
        }
        if (frame == 5) {
            EXPECT_FLOAT_EQ(x, 1); // in the interval: first tween done, the next not begun
            EXPECT_FLOAT_EQ(y, 0);
        }
        if (frame == 8) {
            EXPECT_FLOAT_EQ(y, 2);
            EXPECT_FLOAT_EQ(z, 0.5f);
        }
    }
    EXPECT_FLOAT_EQ(z, 1);
    // With 0.125 s per frame, time 0 falls in frame 1, 0.25 in frame 2, 0.75 in frame 6 and 1.25
    // in frame 10. The two frames after the end add no entry.
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, int>>{{"A", 1}, {"C", 2}, {"B", 6}, {"done", 10}}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(manager.ActiveTweenCount(), 0); // the nested tweens went with it
}

TEST_F(TweenManagerTest, LoopedSequenceReplaysItsTweensAndCallbacksEachPass) {
    float x = 0;
    int calls = 0;
    Sequence seq = manager.CreateSequence();
    seq.Append(manager.To(x, 4.0f, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; });
    seq.SetLoops(3);
    Frames(1);
    EXPECT_FLOAT_EQ(x, 1);
    Frames(4); // 0.625 s: second pass has begun again from the start
    // 0.125 s into the second pass of 0.5 s: 4 * 0.25 = 1, the same as after the first frame.
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_EQ(calls, 1);
    Frames(20);
    // Three passes end at 1.5 s, which is frame 12, so the remaining frames must not run the
    // callback again.
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(x, 4);
}

TEST_F(TweenManagerTest, YoyoSequencePlaysBackwards) {
    float x = 0;
    Sequence seq = manager.CreateSequence();
    seq.Append(manager.To(x, 4.0f, 0.5f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
    Frames(4);
    EXPECT_FLOAT_EQ(x, 4);
    Frames(2);
    // The second pass has run for half of its 0.5 s, from 4 down towards 0.
    EXPECT_FLOAT_EQ(x, 2);
    Frames(2);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenManagerTest, BuildingASequenceRefusesMisuse) {
    float x = 0;
    Tween playing = manager.To(x, 1.0f, 1);
    Frames(1);
    Sequence seq = manager.CreateSequence();
    // A sequence takes only tweens that are alive, have not begun to play and do not belong to
    // another sequence. Each of the three refusals in this test breaks one of these conditions.
    EXPECT_THROW(seq.Append(playing), ArgumentException);
    Tween dead = manager.To(x, 1.0f, 1);
    dead.Kill();
    EXPECT_THROW(seq.Append(dead), ArgumentException);
    Tween nested = manager.To(x, 1.0f, 1);
    seq.Append(nested);
    EXPECT_THROW(manager.CreateSequence().Append(nested), ArgumentException);
    Frames(1);
    // Once the sequence has played a frame, it can no longer be extended. The exception type
    // differs because the state of the sequence is at fault here, not the argument.
    EXPECT_THROW(seq.AppendCallback([] {}), InvalidOperationException);
    // A nested tween is driven by its sequence only.
    nested.Kill();
    EXPECT_TRUE(nested.IsActive());
}

TEST_F(TweenManagerTest, KillWithAndWithoutCompleting) {
    struct Case {
        bool complete;
        float value;
        int completions;
    };
    // Killed at half time, the tween either stays at 5 without completing or jumps to 10 and
    // reports completion once. The kill callback runs once in both cases.
    for (const Case c : {Case{false, 5, 0}, Case{true, 10, 1}}) {
        float value = 0;
        int completions = 0;
        int kills = 0;
        Tween t = manager.To(value, 10.0f, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; }).OnKill([&] {
            ++kills;
        });
        Frames(4);
        t.Kill(c.complete);
        EXPECT_FLOAT_EQ(value, c.value) << c.complete;
        EXPECT_EQ(completions, c.completions) << c.complete;
        EXPECT_EQ(kills, 1) << c.complete;
        EXPECT_FALSE(t.IsActive());
        // Eight more frames go past the original end at 1 s, so a tween that was still alive would
        // show by moving the value.
        Frames(8);
        EXPECT_FLOAT_EQ(value, c.value) << c.complete;
    }
}

TEST_F(TweenManagerTest, KillingASequenceKillsItsTweensAndRunsEveryKillCallback) {
    float x = 0;
    std::vector<std::string> kills;
    Sequence seq = manager.CreateSequence();
    seq.Append(manager.To(x, 8.0f, 1).SetEase(Ease::Linear).OnKill([&] { kills.push_back("child"); }));
    // Kill(true) takes the nested tween to its end value but does not play the timeline, so this
    // callback must not run.
    seq.AppendCallback([&] { kills.push_back("never"); });
    seq.OnKill([&] { kills.push_back("first"); });
    seq.AddOnKill([&] { kills.push_back("second"); });
    Frames(2);
    seq.Kill(true);
    EXPECT_FLOAT_EQ(x, 8); // completed, without the sequence's own callbacks
    // The nested tween reports first, then the callbacks of the sequence in the order they were
    // given; AddOnKill keeps the one set by OnKill.
    EXPECT_EQ(kills, (std::vector<std::string>{"child", "first", "second"}));
    EXPECT_EQ(manager.ActiveTweenCount(), 0);
    EXPECT_EQ(manager.ActiveSequenceCount(), 0);
}

TEST_F(TweenManagerTest, ByTargetOperationsTouchOnlyThatTarget) {
    float a = 0;
    float b = 0;
    int other = 0;
    Tween ta = manager.To(a, 1.0f, 1);
    manager.To(b, 1.0f, 1);
    // A delayed call writes no variable, so its target is set by hand. The address serves only as
    // a tag to find the call by.
    manager.DelayedCall(1, [] {}).SetTarget(&other);
    // A tween made from a getter and a setter is tied to no address. Setting the target groups it
    // with the first tween, which is why the counts for a are 2.
    manager.To([&] { return a; }, [&](float v) { a = v; }, 5.0f, 1).SetTarget(&a);
    EXPECT_TRUE(manager.IsTweening(&a));
    EXPECT_EQ(manager.PauseByTarget(&a), 2);
    EXPECT_FALSE(ta.IsPlaying());
    Frames(2);
    EXPECT_EQ(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_EQ(manager.PlayByTarget(&a), 2);
    EXPECT_EQ(manager.KillByTarget(&a), 2);
    EXPECT_FALSE(manager.IsTweening(&a));
    EXPECT_TRUE(manager.IsTweening(&b));
    EXPECT_TRUE(manager.IsTweening(&other));
    EXPECT_EQ(manager.KillByTarget(&a), 0);
}

TEST_F(TweenManagerTest, PauseHoldsTimeAndRestartReplaysWithItsDelay) {
    float value = 0;
    // Without auto-kill off, the finished tween would be recycled and its handle could not restart
    // it.
    Tween t = manager.To(value, 8.0f, 1).SetEase(Ease::Linear).SetDelay(0.25f).SetAutoKill(false);
    Frames(4);
    // Four frames make 0.5 s, of which 0.25 went into the delay: 8 * 0.25 = 2.
    EXPECT_FLOAT_EQ(value, 2);
    t.Pause();
    Frames(4);
    EXPECT_FLOAT_EQ(value, 2);
    t.Play();
    Frames(10);
    // The paused frames do not count: 4 + 10 frames are 1.75 s, past the end at 1.25 s.
    EXPECT_FLOAT_EQ(value, 8);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive()); // kept: no auto-kill
    t.Restart();
    EXPECT_FLOAT_EQ(value, 0);
    Frames(2); // still in the delay
    EXPECT_FLOAT_EQ(value, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 2);
    t.Rewind();
    Frames(8);
    EXPECT_FLOAT_EQ(value, 0); // rewound and held
}

TEST_F(TweenManagerTest, PunchSwingsOutPastRestAndSettingsBack) {
    Vec3 p{1, 1, 1};
    float lowest = 1;
    float highest = 1;
    manager.Punch([&] { return p; }, [&](Vec3 v) { p = v; }, Vec3{2, 0, 0}, 1, 4, 0.5f).OnUpdate([&] {
        lowest = std::min(lowest, p.x);
        highest = std::max(highest, p.x);
    });
    // 64 steps of 1/64 s add up to exactly the duration of 1 and are fine enough to catch both
    // extremes within 0.01.
    for (int i = 0; i < 64; ++i) {
        manager.Update(1 / 64.0f, 1 / 64.0f);
    }
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 1);
    EXPECT_NEAR(highest, 3, 0.01);   // out by the full punch
    // The swing back is the punch of 2 times the elasticity 0.5 times a remaining strength of
    // 0.75, so 0.75 below the rest value of 1.
    EXPECT_NEAR(lowest, 0.25, 0.01); // back past rest by elasticity x falling strength
}

TEST_F(TweenManagerTest, ShakeDriftsAroundAndEndsWhereItStarted) {
    // A fixed seed gives the same drift on each run, so the check that the value moved cannot fail
    // by chance.
    TweenManager seeded{TweenCapacities{4, 1}, std::make_shared<SeededRandom>(7)};
    float v = 3;
    bool moved = false;
    seeded.Shake([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f, 20).OnUpdate([&] {
        moved = moved || v != 3;
        // The strength of 1 bounds the drift on both sides of the rest value, and this is checked
        // on each update, not just at the end.
        EXPECT_LE(std::abs(v - 3), 1.0f);
    });
    for (int i = 0; i < 8; ++i) {
        seeded.Update(1 / 16.0f, 1 / 16.0f);
    }
    EXPECT_TRUE(moved);
    EXPECT_FLOAT_EQ(v, 3);
}

TEST_F(TweenManagerTest, CallbackErrorsAreGatheredWithoutStoppingTheFrame) {
    float value = 0;
    // Two throwing calls surround a tween that needs just one frame. Its reaching 1 shows that the
    // first error did not end the update, and the count of 2 shows that neither error was lost.
    manager.DelayedCall(0, [] { throw InvalidOperationException("first"); });
    manager.To(value, 1.0f, 0.125f);
    manager.DelayedCall(0, [] { throw InvalidOperationException("second"); });
    try {
        Frames(1);
        FAIL() << "expected the callback errors";
    } catch (const AggregateException& e) {
        EXPECT_EQ(e.InnerExceptions().size(), 2u);
    }
    EXPECT_FLOAT_EQ(value, 1);
    // An error kept from the frame before, or a call run a second time, would throw here outside
    // the try block and fail the test.
    Frames(1); // and nothing is left over
}

TEST_F(TweenManagerTest, CallbackMayKillItsOwnOrAnotherTween) {
    float a = 0;
    float b = 0;
    // Declared ahead of the first tween because its callback captures this handle by reference.
    // The handle is filled in below, before the first update can run the callback.
    Tween second;
    Tween first = manager.To(a, 1.0f, 1).OnUpdate([&] {
        first.Kill();
        second.Kill();
        manager.To(b, 3.0f, 1); // reuses a slot at once
    });
    second = manager.To(b, 9.0f, 1);
    Frames(1);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    Frames(20);
    // Going to 3 and not 9 shows that the killed tween stopped writing and that the new one took
    // over nothing from it, even though it was created in the middle of an update.
    EXPECT_FLOAT_EQ(b, 3);
}

} // namespace
} // namespace Corvella::Engine
