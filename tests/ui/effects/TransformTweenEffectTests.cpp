/*
 * Checks effects that move, rotate, scale or resize a transform over time, including their delays,
 * completions, interruptions and the case without a duration. Tests create marker and target
 * transforms, hand them to an effect through its reference fields, call Play and advance simulated
 * time before reading the transform. One table-driven suite samples a value after every frame,
 * while the other tests look at chosen moments. Probe effects record when a scale effect plays its
 * start and completion effects. Times are sums of frames, so the frame counts are chosen to fall
 * inside or just past a delay or duration.
 */
#include "ui/effects/RectParamsTween.h"
#include "ui/effects/ScaleEffects.h"
#include "ui/effects/TransformMoveEffect.h"
#include "ui/effects/TransformTweenEffects.h"
#include "ui/effects/TranslateCurved.h"

#include "EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Corvella::Effects {
namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using Testing::EffectTest;
using Testing::ProbeEffect;

// A using-declaration takes the access of the section it stands in, so these names become callable
// from the tables' lambdas, which are not members of the fixture.
class TransformTweenTest : public EffectTest {
public:
    // The tables' set-ups build their scenes through these.
    using EffectTest::AddEffect;
    using EffectTest::Frame;
    using EffectTest::Rect;

    // The position is local, so it equals the world position only when no parent is given or the
    // parent sits at the origin.
    Transform* Point(const std::string& name, Vector3 position, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->GetTransform()->SetLocalPosition(position);
        return go->GetTransform();
    }
    static void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};

// A sampled value after each frame of 0.1 s (entry 0: right after the play).
struct Sampled {
    const char* name;
    // Builds the scene, plays the effect and returns a probe that reads the current value. The
    // probe outlives the set-up call, so it must capture its pointers by value.
    std::function<std::function<float()>(TransformTweenTest&)> play;
    std::vector<float> expected;
    float tolerance = 1e-3f;
};

class Timelines : public TransformTweenTest, public ::testing::WithParamInterface<Sampled> {};

TEST_P(Timelines, FollowTheirTimings) {
    const Sampled& c = GetParam();
    // Play has already run when this returns, so the first probe call reads the state before any
    // frame.
    std::function<float()> probe = c.play(*this);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        if (i > 0) {
            Frame(0.1f);
        }
        EXPECT_NEAR(probe(), c.expected[i], c.tolerance) << "after frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Timelines,
    ::testing::Values(
        // Nothing moves in the first second, the swing runs from 1 to 2 s (a curve out and back).
        Sampled{"RotateCurvedWaitsItsDurationThenSwings",
                [](TransformTweenTest& t) {
                    // The probe returns 1 or 0 instead of the angle, so the row checks when the
                    // swing happens and not its shape. Entries 11 to 18, at 1.1 to 1.8 s, are the
                    // swinging ones.
                    Transform* turned = t.Point("turned", {});
                    turned->SetLocalRotationZ(10);
                    auto* swing = t.AddEffect<RotateCurved>("swing");
                    swing->GetTransform.Reset(turned);
                    swing->ToRotate = {0, 0, 40};
                    swing->duration = 1;
                    swing->curve = Engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
                    t.Frame(0.0f); // the component starts and takes the start rotation
                    swing->Play();
                    // Swinging: off its start rotation.
                    return [turned] { return std::abs(turned->RotationZ() - 10) > 0.5f ? 1.0f : 0.0f; };
                },
                // (At 1.9 s the eased progress is 0.99: the curve is back within half a degree.)
                {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0}},
        // A forever spin by 90 degrees per 0.4 s, about the object's own axis.
        Sampled{"EndlessIncrementalRotation",
                [](TransformTweenTest& t) {
                    // 90 degrees in 0.4 s is 22.5 per frame. The angle is not wrapped at 360:
                    // after 18 frames it reads 18 * 22.5 = 405.
                    Transform* turned = t.Point("turned", {});
                    auto* spin = t.AddEffect<RotateEffect>("spin");
                    spin->RotationTransform.Reset(turned);
                    spin->ToRotateVector = {0, 0, 90};
                    spin->duration = 0.4f;
                    spin->isLooped = true;
                    spin->loopType = Engine::LoopType::Incremental;
                    spin->Play();
                    return [turned] { return turned->LocalRotationZ(); };
                },
                {0, 22.5f, 45, 67.5f, 90, 112.5f, 135, 157.5f, 180, 202.5f, 225, 247.5f, 270, 292.5f, 315, 337.5f, 360,
                 382.5f, 405}},
        // Toward the target at the fraction p of what is left each frame: slow, then fast, exactly on it.
        Sampled{"TranslateCurvedLandsOnTheTarget",
                [](TransformTweenTest& t) {
                    // Each frame starts from where the last one ended: 19% of 100 gives 19, then
                    // 36% of the remaining 81 adds 29.16 for 48.16, then 51% of 51.84 gives
                    // 74.5984. Once p reaches 1 nothing is left, so it ends on the target.
                    auto* rect = t.Rect("glider", nullptr, {0, 0}, {10, 10});
                    auto* glide = t.AddEffect<TranslateCurved>("glide");
                    glide->GetTransform.Reset(rect);
                    glide->ToMove = {100, 0, 0};
                    glide->duration = 1;
                    glide->Play();
                    return [rect] { return rect->AnchoredPosition().x; };
                },
                // p is the default ease (out-quad) of the time: 0.19, 0.36, 0.51, ... of what is left.
                {0, 19, 48.16f, 74.5984f, 90.8554f, 97.7139f, 99.6342f, 99.9671f, 99.9993f, 100, 100, 100},
                0.01f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTweenTest, TranslateCurvedEndsExactlyOnTheTargetAndForcedPlayJumpsThere) {
    auto* rect = Rect("glider", nullptr, {0, 0}, {10, 10});
    auto* glide = AddEffect<TranslateCurved>("glide");
    glide->GetTransform.Reset(rect);
    glide->ToMove = {100, -40, 0};
    glide->duration = 1;
    glide->delay = 0.2f;
    glide->Play();
    // 1.2 s, the 0.2 s delay plus the full duration. The comparison is exact because the end must
    // be the target itself and not a value close to it.
    Frames(12);
    EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vector2{100, -40}));
    rect->SetAnchoredPosition({5, 5});
    // A zero vector means the stored ToMove, while a nonzero one is used as the target. The forced
    // flag skips delay and duration, so no frame is needed before the check.
    glide->Play(Vector3::Zero(), true);
    EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vector2{100, -40})) << "the stored target, at once";
    glide->Play(Vector3{7, 8, 0}, true);
    EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vector2{7, 8}));
}

TEST_F(TransformTweenTest, RectTransitionMoveTogglesBetweenMovingAndJumpingToTheEnd) {
    Transform* from = Point("from", {0, 0, 0});
    Transform* to = Point("to", {10, 0, 0});
    // Starts away from both markers, so the check right after Play proves that the move first puts
    // it on FromRect.
    Transform* moved = Point("moved", {5, 5, 0});
    auto* move = AddEffect<RectTransitionMove>("move");
    move->FromRect.Reset(from);
    move->MoveToRect.Reset(to);
    move->RectToMove.Reset(moved);
    move->EaseOrCurve = true;
    move->EaseType = Engine::Ease::Linear;
    move->duration = 1;
    move->Play();
    ExpectNear(moved->Position(), {0, 0, 0});
    EXPECT_TRUE(move->IsMoved());
    // 0.3 s of a linear 1 s move over 10 units gives 3.
    Frames(3);
    ExpectNear(moved->Position(), {3, 0, 0});
    move->Play(); // the second play jumps to the end and starts nothing
    ExpectNear(moved->Position(), {10, 0, 0});
    EXPECT_FALSE(move->IsMoved());
    // The jump also has to end the running tween; otherwise the next frames would pull the
    // transform back from the end.
    EXPECT_FALSE(move->MoveTween().IsActive());
    Frames(3);
    ExpectNear(moved->Position(), {10, 0, 0});
}

struct NoDurationCase {
    const char* name;
    bool transition; // RectTransitionMove, else TransformMoveEffect
};

class NoDurationMoves : public TransformTweenTest, public ::testing::WithParamInterface<NoDurationCase> {};

TEST_P(NoDurationMoves, LandOnTheWorldPositionInLocalModeToo) {
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetLocalPosition({100, 0, 0});
    Transform* to = Point("to", {10, 0, 0}, parent); // world (110, 0)
    Transform* moved = Point("moved", {0, 0, 0});
    // The cast gives both branches of the conditional one common type, as the two effect pointers
    // are otherwise unrelated to each other.
    MarkerMoveEffect* move = GetParam().transition ? static_cast<MarkerMoveEffect*>(AddEffect<RectTransitionMove>("m"))
                                                   : AddEffect<TransformMoveEffect>("m");
    move->MoveToRect.Reset(to);
    move->RectToMove.Reset(moved);
    // With the parent at 100 and the marker at local 10, the world target is 110. The moved object
    // has no parent, so copying the marker's local position would leave it at 10.
    move->WorldOrLockal = false;
    // No duration is set, and the result is checked without a frame, so the move must land inside
    // Play.
    move->Play();
    ExpectNear(moved->Position(), {110, 0, 0});
}

INSTANTIATE_TEST_SUITE_P(Table, NoDurationMoves,
                         ::testing::Values(NoDurationCase{"RectTransitionMove", true},
                                           NoDurationCase{"TransformMoveEffect", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTweenTest, TransformMoveInterruptedHalfwayEndsOnTheTarget) {
    Transform* to = Point("to", {0, 20, 0});
    Transform* moved = Point("moved", {0, 0, 0});
    auto* move = AddEffect<TransformMoveEffect>("move");
    move->MoveToRect.Reset(to);
    move->RectToMove.Reset(moved);
    move->EaseOrCurve = true;
    move->duration = 1;
    move->delay = 0.2f;
    move->Play();
    // 0.7 s less the 0.2 s delay is 0.5 s into the 1 s move. The two ASSERT lines make sure it is
    // really under way, since interrupting a waiting or finished move would prove less.
    Frames(7);
    ASSERT_GT(moved->Position().y, 0.0f);
    ASSERT_LT(moved->Position().y, 20.0f);
    move->Interrupting();
    ExpectNear(moved->Position(), {0, 20, 0});
    EXPECT_FALSE(move->MoveTween().IsActive());
    Frames(3);
    ExpectNear(moved->Position(), {0, 20, 0}); // nothing moves it afterwards
}

TEST_F(TransformTweenTest, PunchRotateRunsAfterItsDelayAndTurnsBackAfterTwiceTheDuration) {
    Transform* turned = Point("turned", {});
    auto* punch = AddEffect<PunchTweenRotate>("punch");
    punch->GetTransform.Reset(turned);
    punch->ToRotate = {0, 0, 30};
    punch->duration = 0.5f;
    punch->delay = 0.2f;
    EXPECT_FLOAT_EQ(punch->Delay(), 0.5f) << "its Delay reads the duration";
    double completedAt = -1;
    // Records the moment of completion, which is compared with the timeline further down.
    punch->SetOnCompleteAction([&] { completedAt = Now(); });
    punch->Play();
    double first = -1;
    double last = -1;
    float largest = 0;
    // Steps of 0.01 s find the first and last moment at which the angle is off zero. It stops at
    // 0.95 s, after the punch has ended at 0.2 + 0.5 = 0.7 s but before the completion at 1.0 s.
    while (Now() < 0.95) {
        Frame(0.01f);
        const float angle = std::abs(turned->RotationZ());
        if (angle > 0.01f) {
            first = first < 0 ? Now() : first;
            last = Now();
        }
        largest = std::max(largest, angle);
    }
    EXPECT_NEAR(first, 0.2, 0.021) << "the punch starts after the delay field";
    EXPECT_NEAR(last, 0.7, 0.021);
    EXPECT_GT(largest, 10.0f);
    // The punch has already come to rest, so the object is turned by hand to make the later turn
    // back visible.
    turned->SetLocalRotationZ(25);
    // Passes 1.0 s, the completion time. It is twice the 0.5 s duration counted from Play, without
    // the delay field added, which would give 1.2 s.
    RunFor(0.06);
    EXPECT_NEAR(completedAt, 1.0, 0.011) << "after twice the duration";
    RunFor(0.06);
    EXPECT_NEAR(turned->RotationZ(), 0, 1e-3f) << "turned back within 0.05 s";
}

TEST_F(TransformTweenTest, RotateEffectWithRestartResetsBeforeEachPlay) {
    Transform* turned = Point("turned", {});
    auto* rotate = AddEffect<RotateEffect>("rotate");
    rotate->RotationTransform.Reset(turned);
    rotate->ToRotateVector = {0, 0, 400};
    rotate->duration = 0.2f;
    rotate->EaseType = Engine::Ease::Linear;
    rotate->Play();
    Frames(3);
    EXPECT_NEAR(turned->RotationZ(), 400, 1e-3f) << "the full angle, beyond 360";
    rotate->restarted = true;
    rotate->Play();
    // The reset is read before any frame, so it has to happen within Play and not at the first
    // tween update.
    EXPECT_NEAR(turned->RotationZ(), 0, 1e-3f);
    rotate->RotationTransform.Reset();
    rotate->Play();
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "RotationTransform is empty"));
}

TEST_F(TransformTweenTest, RectParamsTweenJumpsToOneLayoutAndAnimatesToTheOther) {
    // Under a parent at the world's origin, local positions are world positions.
    GameObject* origin = GameObject::Create("origin");
    auto* rect = GameObject::Create("panel", origin)->AddComponent<Engine::UI::RectTransform>();
    auto* tween = AddEffect<RectParamsTween>("layouts");
    tween->getRect.Reset(rect);
    tween->start_pos = {100, 200};
    tween->start_size_delta = {50, 60};
    tween->end_pos = {300, 400};
    tween->end_size_delta = {70, 80};
    tween->duration = 0.4f;
    tween->EaseType = Engine::Ease::Linear;
    // ToEnd names the layout that is jumped to, not the one animated toward: the rect is at the
    // end layout right after Play and finishes at the start layout. ToStart runs the other way.
    tween->CurrentFlow = RectParamsTween::Flow::ToEnd;
    tween->Play();
    EXPECT_NEAR(rect->Position().x, 300, 1e-3f);
    EXPECT_EQ(rect->SizeDelta(), (Engine::Vector2{70, 80}));
    // 0.5 s, past the 0.4 s duration.
    Frames(5);
    EXPECT_NEAR(rect->Position().x, 100, 1e-3f);
    EXPECT_EQ(rect->SizeDelta(), (Engine::Vector2{50, 60}));

    tween->CurrentFlow = RectParamsTween::Flow::ToStart;
    tween->delay = 0.2f;
    tween->Play();
    Frames(1);
    EXPECT_NEAR(rect->Position().x, 100, 1e-3f) << "waiting its delay";
    // This frame ends exactly with the 0.2 s delay, so the rect still has its starting position.
    // The five frames after it cover the 0.4 s animation with one to spare.
    Frames(1);
    EXPECT_NEAR(rect->Position().x, 100, 1e-3f);
    Frames(5);
    EXPECT_NEAR(rect->Position().y, 400, 1e-3f);
    EXPECT_EQ(rect->SizeDelta(), (Engine::Vector2{70, 80}));
    rect->GetGameObject()->SetActive(true);
    // Copies the rect's present position into start_pos, replacing the configured (100, 200) with
    // the layout the last run ended on.
    tween->GetStartParams();
    EXPECT_EQ(tween->start_pos, (Engine::Vector2{300, 400}));
}

// --- Scale ------------------------------------------------------------------------------------------------

TEST_F(TransformTweenTest, ScaleTweenPlayedTwiceEndsTheFirstRunBeforeTheSecondStarts) {
    Transform* scaled = Point("scaled", {});
    auto* scale = AddEffect<ScaleTweenEffect>("scale");
    ProbeEffect* done = AddProbe("done");
    ProbeEffect* started = AddProbe("started");
    scale->transform.Reset(scaled);
    scale->FromScale = {1, 1, 1};
    scale->ToScale = {2, 2, 2};
    scale->duration = 1;
    scale->onComplete.Reset(done);
    scale->onStart.Reset(started);
    scale->Play();
    // 0.3 s into a 1 s scale; the checks below confirm that the first run is unfinished and has
    // not reported its end.
    Frames(3);
    ASSERT_GT(scaled->LocalScale().x, 1.0f);
    ASSERT_LT(scaled->LocalScale().x, 2.0f);
    EXPECT_TRUE(Calls("done").empty());
    // Playing again completes the unfinished run within the call, so its completion effect plays
    // once before any further frame.
    scale->Play();
    EXPECT_EQ(CountOf("done", "Play"), 1u) << "the first run's end, before the second";
    Frame();
    EXPECT_NEAR(scaled->LocalScale().x, 1.0f, 0.2f) << "the second run started from FromScale";
    // Together with the frame above this makes 1.2 s, enough for the 1 s scale even if it starts a
    // frame late. By then both runs have played their start and completion effects once each.
    Frames(11);
    EXPECT_EQ(CountOf("done", "Play"), 2u);
    EXPECT_EQ(CountOf("started", "Play"), 2u);
}

struct ZeroScaleCase {
    const char* name;
    bool curve; // ScaleCurveEffect, else ScaleTweenEffect
};

class ScaleWithoutDuration : public TransformTweenTest, public ::testing::WithParamInterface<ZeroScaleCase> {};

TEST_P(ScaleWithoutDuration, JumpsToTheEndAndPlaysOnlyTheCompletion) {
    Transform* scaled = Point("scaled", {});
    ProbeEffect* done = AddProbe("done");
    ProbeEffect* started = AddProbe("started");
    // Only the tween branch connects the started probe, so the final check on it matters there: a
    // jump without a duration skips the start effect but still plays the completion.
    if (GetParam().curve) {
        auto* scale = AddEffect<ScaleCurveEffect>("scale");
        scale->transform.Reset(scaled);
        scale->ToScale = {3, 3, 3};
        scale->onComplete.Reset(done);
        scale->Play();
    } else {
        auto* scale = AddEffect<ScaleTweenEffect>("scale");
        scale->transform.Reset(scaled);
        scale->ToScale = {3, 3, 3};
        scale->onComplete.Reset(done);
        scale->onStart.Reset(started);
        scale->Play();
    }
    Frame();
    ExpectNear(scaled->LocalScale(), {3, 3, 3});
    EXPECT_EQ(CountOf("done", "Play"), 1u);
    EXPECT_TRUE(Calls("started").empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ScaleWithoutDuration,
                         ::testing::Values(ZeroScaleCase{"Curve", true}, ZeroScaleCase{"Tween", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTweenTest, InvertScalesTwiceRestoresTheDirectionAndTheCurveShapesTheScale) {
    Transform* scaled = Point("scaled", {});
    auto* scale = AddEffect<ScaleCurveEffect>("scale");
    scale->transform.Reset(scaled);
    scale->FromScale = {1, 1, 1};
    scale->ToScale = {0, 0, 0};
    scale->duration = 0.4f;
    scale->curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Swaps FromScale and ToScale in place, so a second call restores the original pair.
    scale->InvertScales();
    EXPECT_EQ(scale->FromScale, Vector3::Zero());
    EXPECT_EQ(scale->ToScale, Vector3::One());
    scale->Play();
    Frames(3); // the delayed start, then two frames of the scale
    // Two frames are 0.2 s of 0.4 s, and the linear curve maps 0.5 to 0.5 between scales 0 and 1.
    EXPECT_NEAR(scaled->LocalScale().x, 0.5f, 1e-3f);
    scale->InvertScales();
    EXPECT_EQ(scale->FromScale, Vector3::One());
    scale->transform.Reset();
    scale->Play();
    // The warning about the empty transform is looked for after a frame, as the start itself is
    // delayed.
    Frame();
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "GetTransform is Empty"));
}

TEST_F(TransformTweenTest, DisablingAScaleEffectPausesItsScale) {
    Transform* scaled = Point("scaled", {});
    auto* scale = AddEffect<ScaleTweenEffect>("scale");
    scale->transform.Reset(scaled);
    scale->ToScale = {2, 2, 2};
    scale->FromScale = {1, 1, 1};
    scale->duration = 1;
    scale->Play();
    Frames(3);
    // Taken 0.3 s into a 1 s scale, so there is still movement left for the disabling to stop.
    const float paused = scaled->LocalScale().x;
    scale->SetEnabled(false);
    Frames(3);
    EXPECT_FLOAT_EQ(scaled->LocalScale().x, paused);
    // A paused scale stays paused after enabling; nothing in this test calls Play again to start a
    // new one.
    scale->SetEnabled(true);
    Frames(3);
    EXPECT_FLOAT_EQ(scaled->LocalScale().x, paused) << "enabling does not resume it";
}

TEST_F(TransformTweenTest, PunchMoveReturnsToItsRestMarkerAtTheCompletion) {
    Transform* rest = Point("rest", {4, 4, 0});
    Transform* by = Point("by", {0, 10, 0});
    Transform* moved = Point("moved", {4, 4, 0});
    auto* punch = AddEffect<PunchRectTransitionMove>("punch");
    punch->FromRect.Reset(rest);
    punch->MoveToRect.Reset(by);
    punch->RectToMove.Reset(moved);
    punch->EaseOrCurve = true;
    punch->duration = 0.5f;
    punch->delay = 0.1f;
    punch->Play();
    // Tracks the largest distance from the resting height of 4 over 0.5 s, which covers the 0.1 s
    // delay and most of the punch.
    float largest = 0;
    for (int i = 0; i < 50; ++i) {
        Frame(0.01f);
        largest = std::max(largest, std::abs(moved->Position().y - 4));
    }
    EXPECT_GT(largest, 1.0f) << "punched";
    // Runs well past the delay and the duration, so the object must be back on the FromRect
    // marker.
    RunFor(0.7);
    ExpectNear(moved->Position(), {4, 4, 0});
    punch->Play();
    punch->KillAndClear();
    int completions = 0;
    // Set after KillAndClear, so a count of zero cannot come from the clearing having dropped this
    // action. A completion still pending would call it within the 1 s that follows.
    punch->SetOnCompleteAction([&] { ++completions; });
    Frames(10);
    EXPECT_EQ(completions, 0) << "KillAndClear cancels the pending completion";
}

} // namespace
} // namespace Corvella::Effects
