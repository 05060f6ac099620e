/*
 * Flies coins through a DefaultFlySystem, pulses scales through AnimationsUtils and turns clip
 * lengths into whole frames. In the flight tests System() wires a coin template, a compositor and
 * the system; Setup fills the compositor with icons and hands each arc move its anchors and
 * timing, and Play starts them. The tests therefore make their settings before Setup. RunTo moves
 * the test clock in small frames to an absolute time, after which positions, scales, callback
 * times or the probes' journal are compared with the expected moments.
 */
#include "ui/widgets/AnimationTiming.h"
#include "ui/widgets/AnimationsUtils.h"
#include "ui/widgets/DefaultFlySystem.h"

#include "ui/effects/MoveByArcEffect.h"

#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Widgets {
namespace {

using Effects::CompositorDelayEffect;
using Effects::CompositorEffect;
using Effects::MoveByArcEffect;
using Engine::Vector3;

class FlySystemTest : public Effects::Testing::EffectTest {
protected:
    // A system flying coins from (0,0) to (100,0): the icon template is a compositor that plays the arc move
    // of its own object.
    DefaultFlySystem* System() {
        start = Engine::GameObject::Create("start")->GetTransform();
        end = Engine::GameObject::Create("end")->GetTransform();
        end->SetLocalPosition({100, 0, 0});
        Engine::GameObject* coin = Engine::GameObject::CreateTemplate("Coin");
        auto* move = coin->AddComponent<MoveByArcEffect>();
        move->EaseOrCurve = true;
        move->EaseType = Engine::Ease::Linear;
        auto* item = coin->AddComponent<CompositorEffect>();
        // The compositor refers to the move on its own object. Each copy has to play its own move
        // and not the template's, which shows in the landing test, where all three icons must end
        // at x = 100.
        item->Effects->emplace_back(move);
        Engine::GameObject* icons = Engine::GameObject::Create("Icons");
        compositor = icons->AddComponent<CompositorDelayEffect>();
        auto* system = Engine::GameObject::Create("Fly")->AddComponent<DefaultFlySystem>();
        system->flyItem.Reset(item);
        system->compositorDelayEffect.Reset(compositor);
        system->SetStart(start);
        system->SetTarget(end);
        system->duration = 1;
        return system;
    }
    // Collects the arc move of each icon now in the compositor, with null for an icon that has
    // none, so callers check before use. The pointers hold only until the next Setup, which
    // destroys these icons.
    std::vector<MoveByArcEffect*> Moves() const {
        std::vector<MoveByArcEffect*> moves;
        for (const auto& icon : compositor->EffectsList()) {
            moves.push_back(icon->GetComponent<MoveByArcEffect>());
        }
        return moves;
    }
    // Frames of 0.01 s until `seconds` have passed since the test began.
    void RunTo(double seconds) {
        // The margin absorbs the rounding of many added 0.01 steps; without it a sum just short of
        // the target would cost one more frame. A time already passed runs no frame.
        while (Now() < seconds - 1e-6) {
            Frame(0.01f);
        }
    }

    // System() overwrites these three on each call and leaves the earlier objects in place, so
    // they belong to the system made last.
    Engine::Transform* start = nullptr;
    Engine::Transform* end = nullptr;
    CompositorDelayEffect* compositor = nullptr;
};

TEST_F(FlySystemTest, SetupBuildsAtMostTheMaximumOfNamedIconsAndReplacesTheEarlierOnes) {
    DefaultFlySystem* system = System();
    // Twelve are asked for and five come out, which is the system's maximum while maxItemsCount is
    // left alone.
    system->Setup(12);
    std::vector<std::string> names;
    for (const auto& icon : compositor->EffectsList()) {
        names.push_back(icon->ObjectName());
        EXPECT_EQ(icon->GetGameObject()->GetTransform()->Parent(), compositor->GetTransform());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ItemToMove_0", "ItemToMove_1", "ItemToMove_2", "ItemToMove_3",
                                               "ItemToMove_4"}));
    // This has to be a copy, because the next Setup refills the compositor's own list. The copied
    // handles turn null once their icons are destroyed, so they can still be asked afterwards.
    const auto first = compositor->EffectsList();
    system->Setup(2);
    EXPECT_EQ(compositor->EffectsList().size(), 2u);
    EXPECT_EQ(compositor->GetGameObject()->ChildCount(), 2u);
    for (const auto& old : first) {
        EXPECT_EQ(old.Get(), nullptr); // destroyed at once
    }
    // A negative count acts like zero: the two earlier icons are still removed and none are built.
    system->Setup(-3);
    EXPECT_TRUE(compositor->EffectsList().empty());
    EXPECT_EQ(compositor->GetGameObject()->ChildCount(), 0u);
}

TEST_F(FlySystemTest, EachIconsArcGetsTheSystemsAnchorsTimingAndAMiddlePointSpreadOnXAndY) {
    DefaultFlySystem* system = System();
    system->middleMovePoint = {50, 40, 7};
    // The spread goes both ways around the middle point: x lies in 40 to 60 and y in 20 to 60. The
    // 99 on z must have no effect, so z stays exactly 7.
    system->middleRandomMovePoint = {10, 20, 99};
    system->rowDelay = 0.25f;
    system->Setup(4);
    EXPECT_FLOAT_EQ(compositor->RowDelay(), 0.25f);
    EXPECT_FLOAT_EQ(compositor->Duration(), 1);
    bool spread = false;
    for (MoveByArcEffect* move : Moves()) {
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->StartAnchor(), start);
        EXPECT_EQ(move->EndAnchor(), end);
        EXPECT_FLOAT_EQ(move->Duration(), 1);
        const Vector3 middle = move->Middle();
        EXPECT_LE(std::abs(middle.x - 50), 10);
        EXPECT_LE(std::abs(middle.y - 40), 20);
        EXPECT_FLOAT_EQ(middle.z, 7);
        // Without this an implementation that gave the icons one shared middle point would pass
        // the range checks. One icon whose x differs from the first is enough.
        spread = spread || middle.x != Moves().front()->Middle().x;
    }
    EXPECT_TRUE(spread);
}

TEST_F(FlySystemTest, TheFlightCompletesWhenItEndsAtTheDelayPlusTheDuration) {
    struct Case {
        float delay;
        double completes;
    };
    // Expected time is the delay plus the duration of 1 s, for example 0.25 + 1 = 1.25. The zero
    // delay covers the start without any wait.
    for (const Case c : {Case{0.5f, 1.5}, Case{0, 1.0}, Case{0.25f, 1.25}}) {
        DefaultFlySystem* system = System();
        system->delay = c.delay;
        system->Setup(1);
        // The clock runs on from case to case, so the completion is measured from here and not
        // from the start of the test.
        const double started = Now();
        double completedAt = -1;
        system->SetOnCompleteAction([&] { completedAt = Now() - started; });
        system->Play();
        // Running half a second too long lets a late completion be recorded, so the failure shows
        // the actual time instead of -1.
        RunTo(started + c.completes + 0.5);
        // The tolerance is one frame of 0.01 s plus a little for rounding.
        EXPECT_NEAR(completedAt, c.completes, 0.011) << "delay " << c.delay;
    }
}

TEST_F(FlySystemTest, IconsStartOneRowDelayApartAfterTheDelaysAndLandAtTheTarget) {
    DefaultFlySystem* system = System();
    auto* launch = AddProbe("launch");
    auto* landing = AddProbe("landing");
    // One probe serves all the icons, so the journal gets one Play line for each icon that starts,
    // and likewise for each landing.
    system->startEffect.Reset(launch);
    system->completeEffect.Reset(landing);
    system->delay = 0.5f;
    // The system and the compositor each have a delay and the two add up: 0.5 + 0.2 = 0.7 s before
    // the first icon.
    compositor->delay = 0.2f;
    system->Setup(3);
    system->Play();
    RunTo(3);
    std::vector<double> starts;
    std::vector<double> landings;
    for (const auto& line : journal) {
        // A journal line has the form name:call@time, so the text after the @ is the time of the
        // call. The rfind with position 0 below tests whether a line begins with the given text.
        const double at = std::stod(line.substr(line.find('@') + 1));
        if (line.rfind("launch:Play@", 0) == 0) {
            starts.push_back(at);
        } else if (line.rfind("landing:Play@", 0) == 0) {
            landings.push_back(at);
        }
    }
    ASSERT_EQ(starts.size(), 3u);
    ASSERT_EQ(landings.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        // After both delays (each hop of the delayed calls waits for the next frame), one row delay apart.
        EXPECT_NEAR(starts[k], 0.7 + 0.1 * static_cast<double>(k), 0.05) << k;
        // The difference from the first start cancels the frames lost in the delays, so this check
        // can be much tighter than the one above.
        EXPECT_NEAR(starts[k] - starts[0], 0.1 * static_cast<double>(k), 0.011) << k;
        // Each icon flies for the duration of 1 s counted from its own start, not from that of the
        // first icon.
        EXPECT_NEAR(landings[k], starts[k] + 1, 0.011) << k;
    }
    for (const auto& icon : compositor->EffectsList()) {
        EXPECT_NEAR(icon->GetTransform()->Position().x, 100, 1e-3f);
    }
}

TEST_F(FlySystemTest, AutostartBuildsTheIconsWithoutPlaying) {
    DefaultFlySystem* system = System();
    auto* launch = AddProbe("launch");
    system->startEffect.Reset(launch);
    system->autostart = true;
    system->maxItemsCount = 3;
    // Setup is not called here, so the icons have to come from the system's own start while these
    // frames run.
    RunTo(2);
    EXPECT_EQ(compositor->EffectsList().size(), 3u);
    EXPECT_TRUE(Calls("launch").empty());
}

// --- Scale pulses ---------------------------------------------------------------------------------------------

class ScalePulseTest : public Effects::Testing::EffectTest {
protected:
    // Scales x and y but keeps z at 1, so a pulse that copied x to the other axes would be
    // noticed.
    Engine::Transform* Target(float scale) {
        Engine::Transform* t = Engine::GameObject::Create("target")->GetTransform();
        t->SetLocalScale({scale, scale, 1});
        return t;
    }
    void RunTo(double seconds) {
        while (Now() < seconds - 1e-6) {
            Frame(0.01f);
        }
    }
};

TEST_F(ScalePulseTest, AReactionSwellsToTheFactorInHalfTheTimeAndIsBackAfterNineTenths) {
    Engine::Transform* t = Target(2);
    AnimationsUtils::AnimateReaction(*t, 1, 1.2f);
    RunTo(0.5);
    // The factor multiplies each axis by itself: x goes from 2 to 2 x 1.2 = 2.4 and z from 1 to
    // 1.2. Coming back takes the 0.4 s from 0.5 to 0.9.
    EXPECT_NEAR(t->LocalScale().x, 2.4f, 1e-3f);
    EXPECT_NEAR(t->LocalScale().z, 1.2f, 1e-3f);
    RunTo(0.9);
    EXPECT_NEAR(t->LocalScale().x, 2, 1e-3f);
}

TEST_F(ScalePulseTest, PopInPopOutAndDipReachTheirScalesInTurnAndThenCallBack) {
    struct Step {
        double at;
        float scale;
    };
    struct Case {
        const char* name;
        std::function<void(Engine::Transform&, std::function<void()>)> play;
        std::vector<Step> steps;
        double done;
    };
    // All three run with a duration of 1 but take 1.1 s, in parts of 0.66 and 0.44. The pop-in
    // waits 0.2 s at the old scale, overshoots to 2.3 at 0.2 + 0.66 = 0.86 and settles at 1.3. The
    // pop-out swells for 0.44 s and then shrinks to nothing, and the dip goes down for 0.66 s and
    // back in 0.44 s.
    const Case cases[] = {
        {"pop-in after 0.2 s to 2",
         [](Engine::Transform& t, std::function<void()> done) {
             AnimationsUtils::PlayScalarShow(t, 1, 2, 0.2f, std::move(done));
         },
         {{0.2, 1}, {0.86, 2.3f}, {1.3, 2}},
         1.3},
        {"pop-out from 1",
         [](Engine::Transform& t, std::function<void()> done) {
             AnimationsUtils::PlayScalarHide(t, 1, 0, std::move(done));
         },
         {{0.44, 1.1f}, {1.1, 0}},
         1.1},
        {"dip",
         [](Engine::Transform& t, std::function<void()> done) {
             AnimationsUtils::PlayReactionAnimation(t, 1, std::move(done));
         },
         {{0.66, 0.85f}, {1.1, 1}},
         1.1},
    };
    for (const Case& c : cases) {
        Engine::Transform* t = Target(1);
        // Each case has a new target but shares the running clock, so its step times are offsets
        // from this moment.
        const double began = Now();
        double doneAt = -1;
        int calls = 0;
        c.play(*t, [&] {
            doneAt = Now() - began;
            ++calls;
        });
        for (const Step& s : c.steps) {
            RunTo(began + s.at);
            EXPECT_NEAR(t->LocalScale().x, s.scale, 0.02f) << c.name << " at " << s.at;
        }
        // The extra half second would catch a callback that comes late or a second time.
        RunTo(began + c.done + 0.5);
        EXPECT_NEAR(doneAt, c.done, 0.011) << c.name;
        EXPECT_EQ(calls, 1) << c.name;
    }
}

TEST_F(ScalePulseTest, AnIdlePulseRunsWithoutEndUntilAPopOutStopsIt) {
    Engine::Transform* t = Target(1);
    // The pulse takes 0.5 s up to 1.5 and 0.5 s back, so it peaks at every half second and rests
    // at whole seconds. The checks at 4 and 4.5 show it still running after several rounds.
    AnimationsUtils::PlayIdleScaleAnimation(*t, 1.5f, 0.5f);
    for (const auto& [at, scale] :
         std::vector<std::pair<double, float>>{{0.5, 1.5f}, {1, 1}, {1.5, 1.5f}, {4, 1}, {4.5, 1.5f}}) {
        RunTo(at);
        EXPECT_NEAR(t->LocalScale().x, scale, 1e-3f) << at;
    }
    // 4.75 lies between the peak at 4.5 and the rest at 5, so the pop-out takes over in the middle
    // of a pulse, with the scale above 1.
    RunTo(4.75);
    const float current = t->LocalScale().x;
    bool hidden = false;
    AnimationsUtils::PlayScalarHide(*t, 0.5f, 0, [&] { hidden = true; });
    // A pulse still alive would be at a peak of 1.5 at 6.5 s, so this moment tells a stopped pulse
    // from a running one most clearly.
    RunTo(6.5);
    EXPECT_TRUE(hidden);
    EXPECT_NEAR(t->LocalScale().x, 0, 1e-4f); // the pulse no longer pulls it back
    EXPECT_GT(current, 1);
}

TEST_F(ScalePulseTest, ClipTimesAreSnappedToWholeFramesRoundingHalvesToEven) {
    // Both lengths are chosen to fall on half a frame: 1.5625 s x 8 = 12.5 goes down to the even
    // 12, and 0.5625 s x 24 = 13.5 goes up to the even 14. Dividing by the rate again gives 12/8 =
    // 1.5 s and 14/24 s.
    const AnimationTiming::ControllerClips clips = {
        {"idle", 8, 1.5625f, false}, {"open", 24, 0.5625f, false}, {"open", 30, 9, false}};
    const auto idle = AnimationTiming::GetClipByName(&clips, "idle");
    const auto open = AnimationTiming::GetClipByName(&clips, "open");
    ASSERT_TRUE(idle && open);
    EXPECT_EQ(AnimationTiming::CountFrames(&*idle), 12);
    EXPECT_EQ(AnimationTiming::CountFrames(&*open), 14); // the first clip of that name
    EXPECT_FLOAT_EQ(AnimationTiming::GetClipAnimationTime(&clips, "idle"), 1.5f);
    EXPECT_FLOAT_EQ(AnimationTiming::GetClipAnimationTime(&clips, "open"), 14.0f / 24);

    // An unknown name or a null clip list gives an empty result and a time of 0 with an error in
    // the log, so callers have to test the result before they use it.
    EXPECT_FALSE(AnimationTiming::GetClipByName(&clips, "close"));
    EXPECT_FLOAT_EQ(AnimationTiming::GetClipAnimationTime(&clips, "close"), 0);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "Animation clip is null."));
    EXPECT_FALSE(AnimationTiming::GetClipByName(nullptr, "idle"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "Animator or its RuntimeAnimatorController is null."));
}

} // namespace
} // namespace Corvella::Widgets
