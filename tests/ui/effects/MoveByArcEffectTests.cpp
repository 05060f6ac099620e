/*
 * Tests an effect that flies an object from a start anchor to an end anchor, optionally bent by a
 * control point. Flight builds a standard move, and the tests then change one aspect of it, such
 * as easing, anchors, target or delays, and step time in fixed frames to compare positions with
 * values worked out by hand. The last test drives several moves through a list effect that
 * staggers them.
 */
#include "ui/effects/MoveByArcEffect.h"

#include "EffectTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Effects {
namespace {

using Engine::Vector3;
using Testing::EffectTest;

class MoveByArcTest : public EffectTest {
protected:
    Engine::Transform* Point(const std::string& name, Vector3 position, Engine::GameObject* parent = nullptr) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->GetTransform()->SetLocalPosition(position);
        return go->GetTransform();
    }
    // A linear one-second flight of `icon` from (0,0,0) to (4,0,0) through (2,2,0).
    MoveByArcEffect* Flight() {
        // Each call makes new objects and points start, end and icon at them. After a second
        // Flight the fields no longer refer to the first move's objects.
        start = Point("start", {0, 0, 0});
        end = Point("end", {4, 0, 0});
        icon = Point("icon", {9, 9, 0});
        auto* move = Engine::GameObject::Create("move")->AddComponent<MoveByArcEffect>();
        move->SetAnimatedTransform(icon);
        move->SetStartAnchor(start);
        move->SetEndAnchor(end);
        move->SetMiddle({2, 2, 0});
        move->EaseOrCurve = true;
        move->EaseType = Engine::Ease::Linear;
        move->duration = 1;
        Frame(0.0f); // the component starts: it hides the icon and remembers the anchors' positions
        return move;
    }
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }

    Engine::Transform* start = nullptr;
    Engine::Transform* end = nullptr;
    Engine::Transform* icon = nullptr;
};

// At half time the quadratic curve weighs start, control point and end by 0.25, 0.5 and 0.25. That
// gives x = 0.5 * 2 + 0.25 * 4 = 2 and y = 0.5 * 2 = 1.
TEST_F(MoveByArcTest, FollowsTheQuadraticCurveAndRunsTheCallbackOnArrival) {
    MoveByArcEffect* move = Flight();
    bool arrived = false;
    move->SetOnCompleteAction([&] { arrived = true; });
    move->Play();
    ExpectNear(icon->Position(), {0, 0, 0});
    EXPECT_TRUE(icon->GetGameObject()->ActiveSelf());
    Frame(0.5f);
    ExpectNear(icon->Position(), {2, 1, 0});
    EXPECT_FALSE(arrived);
    Frame(0.5f);
    ExpectNear(icon->Position(), {4, 0, 0});
    EXPECT_TRUE(arrived);

    move->SetUseMiddle(false);
    move->Play();
    Frame(0.5f);
    ExpectNear(icon->Position(), {2, 0, 0}); // a straight line without the control point
}

TEST_F(MoveByArcTest, ScaleAndRotationFollowTheProgressInWorldTerms) {
    MoveByArcEffect* move = Flight();
    Engine::GameObject* holder = Engine::GameObject::Create("holder");
    holder->GetTransform()->SetLocalRotationZ(30);
    icon->SetParent(holder->GetTransform());
    move->SetScale({1, 1, 1}, {3, 3, 1}, {1, 1, 1}, true, Engine::Ease::Linear, true, true);
    move->SetRotationAngles({0, 0, 0}, {0, 0, 90}, {0, 0, 0});
    move->Play();
    Frame(0.5f);
    // By the same weights, 0.25 * 1 + 0.5 * 3 + 0.25 * 1 = 2.
    ExpectNear(icon->LocalScale(), {2, 2, 1}); // the curve through the middle scale
    EXPECT_NEAR(icon->RotationZ(), 45, 1e-3f);
    // The angle is applied in world terms: 45 less the holder's own 30 leaves 15 locally.
    EXPECT_NEAR(icon->LocalRotationZ(), 15, 1e-3f);
}

// The control point's x is 2 and the spread is 1, so each Play must pick a value from 1 to 3,
// while y and z stay put. Twelve plays make it very unlikely that a working spread gives equal
// values throughout.
TEST_F(MoveByArcTest, ControlPointSpreadsOnXOnlyWithinItsHalfWidth) {
    MoveByArcEffect* move = Flight();
    move->middleRandom = {1, 0, 0};
    bool varies = false;
    float first = 0;
    for (int i = 0; i < 12; ++i) {
        move->Play();
        const Vector3 c = move->CurrentMiddle();
        EXPECT_GE(c.x, 1);
        EXPECT_LE(c.x, 3);
        EXPECT_FLOAT_EQ(c.y, 2);
        EXPECT_FLOAT_EQ(c.z, 0);
        first = i == 0 ? c.x : first;
        varies = varies || c.x != first;
        // Ends the flight so that the next Play starts afresh and picks again.
        move->Interrupting();
    }
    EXPECT_TRUE(varies);
}

// OutBack runs past its end value before it settles, so without a limit on the progress the icon
// would go beyond x = 4. Every frame is checked, since the final position alone would not reveal
// it.
TEST_F(MoveByArcTest, AnOvershootingEaseStopsAtTheEndPoint) {
    MoveByArcEffect* move = Flight();
    move->SetUseMiddle(false);
    move->EaseType = Engine::Ease::OutBack;
    move->Play();
    for (int i = 0; i < 10; ++i) {
        Frame(0.1f);
        EXPECT_LE(icon->Position().x, 4 + 1e-4f);
    }
    ExpectNear(icon->Position(), {4, 0, 0});
}

TEST_F(MoveByArcTest, MovingAnchorsAreFollowedOnlyWhileBothExist) {
    MoveByArcEffect* move = Flight();
    move->SetUseMiddle(false);
    move->Play();
    Frame(0.5f);
    // The anchor moves halfway through the flight, and the icon must still land on the new place,
    // so the path is worked out from the live anchors.
    end->SetLocalPosition({8, 0, 0});
    Frame(0.5f);
    ExpectNear(icon->Position(), {8, 0, 0}); // the path bends to the anchor's new place

    // Without the start anchor the remembered positions are used (set when the anchors were given).
    MoveByArcEffect* remembered = Flight();
    remembered->SetUseMiddle(false);
    remembered->SetStartAnchor(nullptr);
    // This overload plays without a start anchor, where plain Play() refuses to move.
    remembered->Play(Vector3{}, false);
    // The end field now belongs to the second flight. Moving it must have no effect, as the
    // remembered end of (4, 0, 0) is in use.
    end->SetLocalPosition({8, 0, 0});
    Frames(2, 0.5f);
    ExpectNear(icon->Position(), {4, 0, 0});
}

TEST_F(MoveByArcTest, TargetChangesTheEndOnlyWhileTheStartAnchorExists) {
    MoveByArcEffect* move = Flight();
    move->SetUseMiddle(false);
    Engine::Transform* other = Point("other", {0, 6, 0});
    move->SetTarget(other);
    move->Play();
    Frames(2, 0.5f);
    ExpectNear(icon->Position(), {0, 6, 0});

    move->SetStartAnchor(nullptr);
    move->Play(Vector3{}, false);
    Frames(2, 0.5f);
    ExpectNear(icon->Position(), {4, 0, 0}); // the end anchor's remembered position
}

// On arrival the landing effect plays at once, then the delay passes, and only then is the icon
// hidden and the callback run. Interrupting in mid-flight hides the icon, passes the interruption
// on to the landing effect and drops the callback.
TEST_F(MoveByArcTest, DisableDelayKeepsTheObjectVisibleBeforeTheCallbackAndInterruptionSkipsIt) {
    MoveByArcEffect* move = Flight();
    auto* landing = AddProbe("landing");
    move->SetOnCompleteEffect(landing);
    move->delayDissable = 0.25f;
    move->disableOnComplete = true;
    bool arrived = false;
    move->SetOnCompleteAction([&] { arrived = true; });
    move->Play();
    Frames(2, 0.5f);
    EXPECT_EQ(Calls("landing").front(), "Play");
    EXPECT_TRUE(icon->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(arrived);
    runtime->SetTimeScale(0); // the wait after arrival is unscaled
    Frame(0.25f);
    EXPECT_FALSE(icon->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(arrived);

    runtime->SetTimeScale(1);
    arrived = false;
    // The action is given again so that a missing one cannot be the reason why arrived stays
    // false.
    move->SetOnCompleteAction([&] { arrived = true; });
    move->Play();
    Frame(0.5f);
    move->Interrupting();
    // Two seconds cover the one-second flight and the 0.25 second delay, so a callback that
    // survived the interruption would have run by now.
    Frames(4, 0.5f);
    EXPECT_FALSE(arrived);
    EXPECT_FALSE(icon->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Calls("landing").back(), "Interrupting");
}

TEST_F(MoveByArcTest, ResetStateUsesTheStartAnchorsPositionRelativeToItsParent) {
    MoveByArcEffect* move = Flight();
    Engine::Transform* parent = Point("parent", {10, 0, 0});
    Engine::Transform* anchor = Point("anchor", {1, 2, 0}, parent->GetGameObject());
    move->SetStartAnchor(anchor);
    move->startScale = {0.5f, 0.5f, 1};
    move->ResetState();
    // The anchor is at (11, 2, 0) in the world, but its local (1, 2, 0) is what the icon receives.
    // The icon has no parent, so its world position equals its local one.
    ExpectNear(icon->Position(), {1, 2, 0});
    ExpectNear(icon->LocalScale(), {0.5f, 0.5f, 1});
}

TEST_F(MoveByArcTest, StartHidesTheMovedObjectAndPlayWithoutAStartAnchorDoesNotMove) {
    MoveByArcEffect* move = Flight();
    EXPECT_FALSE(icon->GetGameObject()->ActiveSelf()) << "disableOnStart";
    move->SetStartAnchor(nullptr);
    // Without a start anchor this only logs an error, and the icon stays hidden as it was after
    // the start.
    move->Play();
    Frames(2, 0.5f);
    EXPECT_FALSE(icon->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "has no start anchor to move from"));
}

TEST_F(MoveByArcTest, SetupListPlaysTheMovesInRows) {
    auto* list = Engine::GameObject::Create("list")->AddComponent<MoveByArcSetupListEffect>();
    // Arrivals start at -1, a time the clock cannot give, so a move that never lands is told apart
    // from one landing at zero.
    std::vector<double> arrivals(3, -1);
    for (int i = 0; i < 3; ++i) {
        MoveByArcEffect* move = Flight();
        move->SetOnCompleteAction([this, &arrivals, i] { arrivals[static_cast<std::size_t>(i)] = Now(); });
        list->moveByArcEffects.emplace_back(move);
    }
    list->Play();
    EXPECT_FLOAT_EQ(list->moveByArcEffects[2]->delay, 0.2f);
    EXPECT_FLOAT_EQ(list->moveByArcEffects[2]->duration, 0.4f);
    for (const auto& move : list->moveByArcEffects) {
        // Stops the flights of the first Play, so their callbacks cannot write arrivals into the
        // second run.
        move->Interrupting();
    }

    list->delayRow = 0.25f; // binary-exact rows
    list->durationRow = 0.5f;
    list->Play();
    // Eight frames of 0.125 make exactly one second. Move i lands at i * 0.25 + 0.5, that is 0.5,
    // 0.75 and 1.0. These are absolute times, which works because no time has passed before this
    // point.
    Frames(8, 0.125f);
    EXPECT_DOUBLE_EQ(arrivals[0], 0.5);
    EXPECT_DOUBLE_EQ(arrivals[1], 0.75);
    EXPECT_DOUBLE_EQ(arrivals[2], 1.0);

    // The inactive second move keeps its delay of 0.25 from the earlier setup, while the third
    // gets 2 * 1 = 2 instead of closing the gap.
    list->moveByArcEffects[1]->GetGameObject()->SetActive(false);
    list->setOnlyEnabled = true;
    list->delayRow = 1;
    list->SetupRowDelays();
    EXPECT_FLOAT_EQ(list->moveByArcEffects[1]->delay, 0.25f) << "left out";
    EXPECT_FLOAT_EQ(list->moveByArcEffects[2]->delay, 2) << "the index counts every entry";
}

} // namespace
} // namespace Corvella::Effects
