/*
 * Plays, fades, recolours and slows skeletons through the skeletal effects, then checks the
 * current track, skin, alpha and mesh rebuild interval they leave behind. The fixture installs an
 * environment whose degraded-mode flag and task notices stay in the tests' hands, so a test flips
 * the flag or raises a notice and watches the skeleton react. The rebuild interval reads 0 while
 * playing normally, 2 while playing in degraded mode and 1000 once frozen. Follow-up effects are
 * probes whose recorded calls are counted, and a plain Frame() advances 0.1 s.
 */
#include "ui/effects/EffectEnvironment.h"
#include "ui/effects/SkeletalFadeEffects.h"
#include "ui/effects/SkeletalSpritePlayEffect.h"
#include "ui/effects/UISkeletalEffects.h"

#include "EffectTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Effects {
namespace {

using Engine::GameObject;
using Engine::SkeletonAnimationComponent;
using Testing::EffectTest;
using Testing::ProbeEffect;

using Testing::FlagDegradedMode;
using Testing::TaskContainerNotices;

class SkeletalTest : public EffectTest {
protected:
    // The member initialisers have already run when this body does, so `degraded` and `notices`
    // are valid here. The services share both objects, which lets a test change them after the
    // scope has been installed.
    SkeletalTest() {
        auto services = std::make_shared<EffectServices>();
        services->degradedMode = degraded;
        services->taskContainerEvents = notices;
        environment = std::make_unique<EffectEnvironmentScope>(services);
    }

    // Lengths are in seconds: idle 1, build 2, grow 30. Tests that need a missing name use "fly"
    // for the animation and "silver" for the skin, so neither may be added here.
    static std::shared_ptr<const Engine::SkeletonData> Data() {
        return std::make_shared<Engine::SkeletonData>(
            "farm", std::vector<Engine::SkeletonAnimationInfo>{{"idle", 1}, {"build", 2}, {"grow", 30}},
            std::vector<std::string>{"default", "gold"});
    }
    SkeletonAnimationComponent* Skeleton(const std::string& name, GameObject* parent = nullptr,
                                         const std::string& startAnimation = {}) {
        return GameObject::Create(name, parent)->AddComponent<SkeletonAnimationComponent>(Data(), startAnimation);
    }
    // A play effect on its own object aimed at `skeleton`, set before it wakes.
    SkeletalSpritePlayEffect* PlayEffect(SkeletonAnimationComponent* skeleton, const std::string& animation,
                                         bool looped = false) {
        GameObject* go = GameObject::Create("play", canvasObject);
        // Added to an active object, the component would wake at once with no target and no
        // animation name. Switching the object on again after the fields are filled lets it wake
        // with them.
        go->SetActive(false);
        auto* effect = go->AddComponent<SkeletalSpritePlayEffect>();
        effect->Effect.Reset(skeleton);
        effect->animation_name = animation;
        effect->isLooped = looped;
        go->SetActive(true);
        return effect;
    }
    const Engine::TrackEntry* Track(SkeletonAnimationComponent* skeleton) {
        // Null when nothing plays on track 0, as after a play with a missing animation; callers
        // that expect a running animation dereference it directly.
        return skeleton->Skeleton().AnimationState()->GetCurrent(0);
    }

    std::shared_ptr<FlagDegradedMode> degraded = std::make_shared<FlagDegradedMode>();
    std::shared_ptr<TaskContainerNotices> notices = std::make_shared<TaskContainerNotices>();
    // Declared last and so destroyed first, while the flag and the notices still exist.
    std::unique_ptr<EffectEnvironmentScope> environment;
};

// What one play of a scene skeleton leaves: the animation and skin, and what was logged.
struct PlayCase {
    const char* name;
    std::string animation;
    std::string skin;
    // True keeps the skeleton's present skin and ignores `skin`, even one the data lacks.
    bool useCurrentSkin;
    std::string expectedAnimation; // "" when none plays
    std::string expectedSkin;
    const char* expectedWarning; // or nullptr
    const char* expectedError;   // or nullptr
};

class ScenePlays : public SkeletalTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(ScenePlays, StartTheAnimationAndSkinOrLogWhatIsMissing) {
    const PlayCase& c = GetParam();
    SkeletonAnimationComponent* skeleton = Skeleton("farm");
    SkeletalSpritePlayEffect* effect = PlayEffect(skeleton, c.animation);
    effect->skin = c.skin;
    effect->useCurrentSkin = c.useCurrentSkin;
    // Both baselines are taken before Play: the skin for the cases that leave it alone, the count
    // because a later rise is what shows that this play rebuilt the mesh.
    const std::string skinBefore = skeleton->Skeleton().GetSkeleton()->Skin();
    const auto rebuildsBefore = skeleton->Skeleton().MeshRebuildCount();
    effect->Play();
    const Engine::TrackEntry* track = Track(skeleton);
    // No track is mapped to an empty name, so a missing animation compares as a value instead of
    // dereferencing null.
    EXPECT_EQ(track != nullptr ? track->animation : std::string(), c.expectedAnimation);
    EXPECT_EQ(skeleton->Skeleton().GetSkeleton()->Skin(), c.expectedSkin.empty() ? skinBefore : c.expectedSkin)
        << "an empty expectation: the skin is left as it was";
    EXPECT_GT(skeleton->Skeleton().MeshRebuildCount(), rebuildsBefore) << "the mesh is rebuilt either way";
    if (c.expectedWarning) {
        EXPECT_TRUE(log->Contains(Engine::LogType::Warning, c.expectedWarning)) << c.expectedWarning;
    }
    if (c.expectedError) {
        EXPECT_TRUE(log->Contains(Engine::LogType::Error, c.expectedError)) << c.expectedError;
    } else {
        EXPECT_FALSE(log->Contains(Engine::LogType::Error, "skin"));
    }
}

// The last two cases differ in useCurrentSkin alone: with the same absent skin, false logs an
// error and true logs none, and the skin stays in both.
INSTANTIATE_TEST_SUITE_P(
    Table, ScenePlays,
    ::testing::Values(PlayCase{"AnimationAndSkin", "build", "gold", false, "build", "gold", nullptr, nullptr},
                      PlayCase{"MissingAnimationStillSetsTheSkin", "fly", "gold", false, "", "gold",
                               "<b>play</b> Skeletal does not contain fly animation", nullptr},
                      PlayCase{"MissingSkinIsAnError", "build", "silver", false, "build", "", nullptr,
                               "<b>play</b> Skeletal does not contain silver skin"},
                      PlayCase{"CurrentSkinKeepsItAndLogsNothing", "build", "silver", true, "build", "", nullptr,
                               nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletalTest, DisableOnAwakeDecidesWhetherTheSkeletonsObjectStartsActive) {
    for (const bool value : {true, false}) {
        SkeletonAnimationComponent* skeleton = Skeleton(value ? "shown" : "hidden");
        GameObject* go = GameObject::Create("play", canvasObject);
        go->SetActive(false);
        auto* effect = go->AddComponent<SkeletalSpritePlayEffect>();
        effect->Effect.Reset(skeleton);
        effect->animation_name = "idle";
        // The flag is the active state the skeleton's object has once the effect has woken: true
        // leaves it on, false switches it off.
        effect->dissableonawake = value;
        go->SetActive(true);
        EXPECT_EQ(skeleton->GetGameObject()->ActiveSelf(), value);
    }
    SkeletonAnimationComponent* skeleton = Skeleton("unnamed");
    // Play is not called here, so the error comes from waking with the placeholder name.
    PlayEffect(skeleton, SkeletalSpritePlayEffect::NoName);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "play animation name is null "));
}

TEST_F(SkeletalTest, TwoPlaysSubscribeOnceAndAStateSetFastForwardsAndFreezes) {
    SkeletonAnimationComponent* skeleton = Skeleton("farm");
    SkeletalSpritePlayEffect* effect = PlayEffect(skeleton, "grow");
    effect->Play();
    effect->Play();
    // The second Play finds the subscriptions in place and adds none; with two handlers one notice
    // would be handled twice.
    EXPECT_EQ(notices->stateSet.HandlerCount(), 1u);
    EXPECT_EQ(notices->taskCompleted.HandlerCount(), 1u);
    EXPECT_EQ(skeleton->Skeleton().MeshRebuildInterval(), 0);
    const auto rebuilds = skeleton->Skeleton().MeshRebuildCount();
    // The fast-forward advances in growing steps, yet the mesh is rebuilt a single time, hence
    // rebuilds + 1, and the posed time stops at the animation's 30 s.
    notices->stateSet.Raise();
    // Steps 0, 1, ... 9 s: 45 s, past the 30 s animation.
    EXPECT_TRUE(Track(skeleton)->completed);
    EXPECT_FLOAT_EQ(skeleton->Skeleton().GetSkeleton()->PosedTime(), 30);
    EXPECT_EQ(skeleton->Skeleton().MeshRebuildCount(), rebuilds + 1);
    EXPECT_EQ(skeleton->Skeleton().MeshRebuildInterval(), SkeletalSpritePlayEffect::INTERVAL_FOR_LATE_UPDATE);
    EXPECT_EQ(notices->stateSet.HandlerCount(), 0u) << "handled once";
    notices->stateSet.Raise();
    EXPECT_EQ(skeleton->Skeleton().MeshRebuildCount(), rebuilds + 1);
    effect->Play();
    EXPECT_EQ(skeleton->Skeleton().MeshRebuildInterval(), 0) << "playing again thaws it";
}

struct FreezeCase {
    const char* name;
    bool degraded;
    bool looped;
    int intervalAtOnce;
    int intervalAfterHalfASecond;
};

class TaskCompletedFreezes : public SkeletalTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(TaskCompletedFreezes, OneShotSkeletonsFreezeLoopingOnesNever) {
    const FreezeCase& c = GetParam();
    degraded->degraded = c.degraded;
    SkeletonAnimationComponent* skeleton = Skeleton("farm");
    SkeletalSpritePlayEffect* effect = PlayEffect(skeleton, "build", c.looped);
    effect->Play();
    EXPECT_EQ(skeleton->Skeleton().MeshRebuildInterval(), c.degraded ? 2 : 0);
    notices->taskCompleted.Raise();
    // The state notice freezes a one-shot skeleton at once, in degraded mode too, so both columns
    // of the second case read 1000. The half-second wait belongs to a completion notice on its
    // own, which the next test raises.
    notices->stateSet.Raise();
    EXPECT_EQ(skeleton->Skeleton().MeshRebuildInterval(), c.intervalAtOnce);
    Frames(4);
    EXPECT_EQ(skeleton->Skeleton().MeshRebuildInterval(), c.intervalAtOnce);
    Frame();
    EXPECT_EQ(skeleton->Skeleton().MeshRebuildInterval(), c.intervalAfterHalfASecond);
}

// The looping cases keep the interval their play set, 0 or 2 in degraded mode, through both
// notices.
INSTANTIATE_TEST_SUITE_P(Table, TaskCompletedFreezes,
                         ::testing::Values(FreezeCase{"AtOnce", false, false, 1000, 1000},
                                           FreezeCase{"DegradedAfterHalfASecond", true, false, 1000, 1000},
                                           FreezeCase{"LoopingNever", false, true, 0, 0},
                                           FreezeCase{"LoopingDegradedNever", true, true, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletalTest, DegradedTaskCompletionWaitsHalfASecondBeforeFreezing) {
    degraded->degraded = true;
    SkeletonAnimationComponent* skeleton = Skeleton("farm");
    SkeletalSpritePlayEffect* effect = PlayEffect(skeleton, "build");
    effect->Play();
    notices->taskCompleted.Raise();
    EXPECT_EQ(skeleton->Skeleton().MeshRebuildInterval(), 2);
    // Four frames make 0.4 s, still inside the wait; the fifth reaches 0.5 s and the freeze.
    Frames(4);
    EXPECT_EQ(skeleton->Skeleton().MeshRebuildInterval(), 2);
    Frame();
    EXPECT_EQ(skeleton->Skeleton().MeshRebuildInterval(), 1000);
}

TEST_F(SkeletalTest, EachEndOfTheAnimationPlaysTheFollowUpAndSwitchesTheSkeletonOffLater) {
    SkeletonAnimationComponent* skeleton = Skeleton("farm");
    SkeletalSpritePlayEffect* effect = PlayEffect(skeleton, "idle", true);
    ProbeEffect* next = AddProbe("next");
    effect->onComplete.Reset(next);
    effect->delayDissable = 0.5f;
    effect->duration = 1;
    effect->Play();
    RunFor(1.05); // one loop of the 1 s animation
    EXPECT_EQ(CountOf("next", "Play"), 1u);
    EXPECT_TRUE(skeleton->GetGameObject()->ActiveSelf());
    // The animation first ends at 1.0 s, so the switch-off is due at 1.5 s. This stops at 1.55 s,
    // before the loop's second end at 2.0 s.
    RunFor(0.5);
    EXPECT_FALSE(skeleton->GetGameObject()->ActiveSelf()) << "switched off Delay + delayDissable later";
}

TEST_F(SkeletalTest, IsValidReportsEachMissingPart) {
    SkeletonAnimationComponent* skeleton = Skeleton("farm");
    SkeletalSpritePlayEffect* effect = PlayEffect(skeleton, "fly");
    effect->skin = "silver";
    // "fly" and "silver" are both absent, and one call reports both: the check goes on after the
    // first missing part.
    EXPECT_FALSE(effect->IsValid("Owner"));
    EXPECT_TRUE(
        log->Contains(Engine::LogType::Warning, "Owner <color=magenta>play</color> <b><color=red>Missing anim name"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "Missing anim skin"));
    effect->Effect.Reset();
    effect->IsValid("Owner");
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "Effect is NULL"));
}

// --- Fades -------------------------------------------------------------------------------------------------

TEST_F(SkeletalTest, FadeInHoldAndOutWithTheHoldKeptWithinTheDuration) {
    SkeletonAnimationComponent* skeleton = Skeleton("farm");
    Frame();
    auto* fade = AddEffect<SkeletalPlayFadeEffect>("fade");
    ProbeEffect* next = AddProbe("next");
    fade->animationScript.Reset(skeleton);
    fade->onCompleteAction.Reset(next);
    fade->deactivateOnComplete = true;
    // 0.5 - 0.3 - 0.3 would leave a hold of -0.1 s. With the hold at 0 the fades run back to back
    // for 0.6 s, longer than the duration set here.
    fade->duration = 0.5f; // both fades 0.3: the hold is clamped to 0
    fade->Play();
    EXPECT_FLOAT_EQ(skeleton->Skeleton().GetSkeleton()->A(), 0);
    RunFor(0.3);
    EXPECT_NEAR(skeleton->Skeleton().GetSkeleton()->A(), 1, 0.02f);
    RunFor(0.2);
    // At 0.5 s the duration is over but the fade-out has 0.1 s left, so the alpha is still above 0
    // and the follow-up has not been played.
    EXPECT_GT(skeleton->Skeleton().GetSkeleton()->A(), 0.0f);
    EXPECT_TRUE(Calls("next").empty());
    EXPECT_TRUE(fade->FadeSequence().IsActive());
    RunFor(0.12);
    EXPECT_FALSE(fade->FadeSequence().IsActive()) << "done after 0.6 s";
    EXPECT_NEAR(skeleton->Skeleton().GetSkeleton()->A(), 0, 1e-3f);
    EXPECT_EQ(CountOf("next", "Play"), 1u);
    EXPECT_FALSE(skeleton->GetGameObject()->ActiveSelf());
}

TEST_F(SkeletalTest, ColourEffectWithoutDurationSetsTheAlphaAndPlaysItsFollowUpInTheSameCall) {
    SkeletonAnimationComponent* skeleton = Skeleton("farm");
    Frame();
    auto* color = AddEffect<SkeletalColorEffect>("color");
    ProbeEffect* next = AddProbe("next");
    color->animationScript.Reset(skeleton);
    color->onCompleteAction.Reset(next);
    color->toAlpha = 0.25f;
    // No duration was set, so nothing is left to run over time: the alpha and the follow-up are
    // both settled before Play returns.
    color->Play();
    EXPECT_FLOAT_EQ(skeleton->Skeleton().GetSkeleton()->A(), 0.25f);
    EXPECT_EQ(CountOf("next", "Play"), 1u) << "in the same call";
    color->duration = 0.2f;
    color->fromAlpha = 1;
    color->toAlpha = 0;
    color->Play();
    EXPECT_FLOAT_EQ(skeleton->Skeleton().GetSkeleton()->A(), 1);
    RunFor(0.25);
    EXPECT_NEAR(skeleton->Skeleton().GetSkeleton()->A(), 0, 1e-4f);
    EXPECT_EQ(CountOf("next", "Play"), 2u);
    color->animationScript.Reset();
    EXPECT_FALSE(color->IsValid("test"));
    EXPECT_FALSE(color->IsRootPresent());
}

TEST_F(SkeletalTest, FadeIntervalHelpersFreezeOnlyOneShots) {
    SkeletonAnimationComponent* skeleton = Skeleton("farm");
    Frame();
    auto* fade = AddEffect<SkeletalPlayFadeEffect>("fade");
    fade->animationScript.Reset(skeleton);
    // The argument tells whether the skeleton loops: true leaves the interval at 0, false freezes
    // it.
    fade->SetIntervalCallForLateUpdate(true);
    EXPECT_EQ(skeleton->Skeleton().MeshRebuildInterval(), 0);
    fade->SetIntervalCallForLateUpdate(false);
    EXPECT_EQ(skeleton->Skeleton().MeshRebuildInterval(), 1000);
    degraded->degraded = true;
    // The flag is looked up when the helper runs, so a change made after the freeze gives the
    // degraded interval of 2.
    fade->ResetIntervalCallForLateUpdate();
    EXPECT_EQ(skeleton->Skeleton().MeshRebuildInterval(), 2);
}

// --- UI skeletons ------------------------------------------------------------------------------------------

TEST_F(SkeletalTest, UIPlayDurationIsTheAnimationsLengthOverTheTimeScale) {
    SkeletonAnimationComponent* skeleton = Skeleton("ui", canvasObject);
    skeleton->Skeleton().SetTimeScale(2);
    auto* play = AddEffect<SkeletalPlayEffect>("play");
    play->Effect.Reset(skeleton);
    play->animation_name = "build";
    play->startCheck = false;
    play->delay = 0.2f;
    Frame();
    // 2 s of "build" at time scale 2 last 1 s; with the 0.2 s delay completion falls at 1.2 s.
    EXPECT_FLOAT_EQ(play->Duration(), 1);
    double completedAt = -1;
    const double played = Now();
    play->SetOnCompleteAction([&] { completedAt = Now() - played; });
    play->Play();
    RunFor(1.3);
    EXPECT_NEAR(completedAt, 1.2, 0.011);
    EXPECT_EQ(Track(skeleton)->animation, "build");
    skeleton->GetGameObject()->SetActive(false);
    play->duration = 5;
    EXPECT_FLOAT_EQ(play->Duration(), 5) << "the stored duration while the graphic is off";
}

TEST_F(SkeletalTest, UIPlayWithStartCheckStartsHiddenInItsSetupPoseAndShowsWhenPlayed) {
    SkeletonAnimationComponent* skeleton = Skeleton("ui", canvasObject);
    auto* play = AddEffect<SkeletalPlayEffect>("play");
    play->Effect.Reset(skeleton);
    play->animation_name = "idle";
    play->delayDissable = 0;
    ProbeEffect* next = AddProbe("next");
    play->onCompleteEffect.Reset(next);
    // By the end of this frame the start check, left at its default here, has hidden the object
    // and reset the pose.
    Frame();
    EXPECT_FALSE(skeleton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(skeleton->Skeleton().GetSkeleton()->InSetupPose());
    play->Play();
    Frame();
    EXPECT_TRUE(skeleton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Track(skeleton)->animation, "idle");
    RunFor(1.1);
    EXPECT_EQ(CountOf("next", "Play"), 1u) << "the re-initialised graphic still reports its end";
}

TEST_F(SkeletalTest, UIPlayInterruptedPlaysItsFollowUp) {
    SkeletonAnimationComponent* skeleton = Skeleton("ui", canvasObject);
    Frame();
    GameObject* go = GameObject::Create("uiplay", canvasObject);
    go->SetActive(false);
    auto* play = go->AddComponent<SkeletalUIPlayEffect>();
    play->Effect.Reset(skeleton);
    play->animation_name = "grow";
    play->useSkin = true;
    play->skin_name = "gold";
    ProbeEffect* next = AddProbe("next");
    play->onComplete.Reset(next);
    go->SetActive(true);
    play->Play();
    EXPECT_EQ(Track(skeleton)->animation, "grow");
    EXPECT_EQ(skeleton->Skeleton().GetSkeleton()->Skin(), "gold");
    Frames(3);
    // About 0.3 s of the 30 s animation have run, so the follow-up counted below comes from the
    // interruption and not from the animation's end.
    play->Interrupting();
    EXPECT_EQ(CountOf("next", "Play"), 1u);
}

TEST_F(SkeletalTest, UISpeedZeroFreezesTheAnimationAtOnce) {
    SkeletonAnimationComponent* skeleton = Skeleton("ui", canvasObject, "grow");
    Frame();
    auto* speed = AddEffect<SkeletalUISpeedEffect>("speed");
    speed->Effect.Reset(skeleton);
    Frames(2);
    // The speed passed here acts inside the call: the track time read next must stay the same over
    // five frames, 0.5 s.
    speed->Play(0.0f);
    const float posed = Track(skeleton)->AnimationTime();
    Frames(5);
    EXPECT_FLOAT_EQ(Track(skeleton)->AnimationTime(), posed);
    speed->animation_speed = 3;
    speed->delay = 0.2f;
    // Play without an argument takes animation_speed and waits the delay: still 0 after 0.15 s, 3
    // after 0.25 s.
    speed->Play();
    RunFor(0.15);
    EXPECT_FLOAT_EQ(skeleton->Skeleton().AnimationState()->TimeScale(), 0) << "waiting its delay";
    RunFor(0.1);
    EXPECT_FLOAT_EQ(skeleton->Skeleton().AnimationState()->TimeScale(), 3);
}

TEST_F(SkeletalTest, UIColourInterruptedInItsSecondPhaseSetsTheEndAndPlaysNoFollowUp) {
    SkeletonAnimationComponent* skeleton = Skeleton("ui", canvasObject);
    Frame();
    auto* color = AddEffect<UISkeletalColorEffect>("color");
    ProbeEffect* next = AddProbe("next");
    color->skeletonGraphics.Reset(skeleton);
    color->FromColor = {1, 0, 0, 1};
    color->ToColor = {0, 0, 1, 0.5f};
    color->duration = 1;
    color->onCompleteAction.Reset(next);
    color->Play();
    Frame();
    EXPECT_FLOAT_EQ(skeleton->Skeleton().GetSkeleton()->Color().r, 1) << "the first phase sets FromColor";
    Frames(3);
    // Red falls from 1 to 0 between the two colours, so a value below 1 proves that the second
    // phase is running before the interruption.
    ASSERT_LT(skeleton->Skeleton().GetSkeleton()->Color().r, 1.0f);
    color->Interrupting();
    const Engine::SkeletonColor end = skeleton->Skeleton().GetSkeleton()->Color();
    EXPECT_FLOAT_EQ(end.b, 1);
    EXPECT_FLOAT_EQ(end.a, 0.5f);
    // One more second, the whole duration, gives a follow-up still pending time to show itself;
    // none may come, unlike after the interrupted UI play above.
    Frames(10);
    EXPECT_FLOAT_EQ(skeleton->Skeleton().GetSkeleton()->Color().r, 0);
    EXPECT_TRUE(Calls("next").empty());
}

} // namespace
} // namespace Corvella::Effects
