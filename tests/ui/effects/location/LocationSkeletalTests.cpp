/*
 * Plays animations on a skeleton through the location variants, which take the animation name from
 * a field, from a player variable or from the state of a task container. It then follows what
 * happens after the play: the freeze on a task notice, the follow-up effect and the switching off
 * of the skeleton. Each call of Effect builds a new skeleton and keeps only that one in
 * `skeleton`, which Animation, Skin and Interval read. A test with two effects must therefore save
 * the first pointer itself.
 */
#include "ui/effects/IDefaultTaskContainer.h"
#include "ui/effects/location/LocationSkeletalEffects.h"

#include "LocationTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Effects {
namespace {

using Engine::GameObject;
using Engine::SkeletonAnimationComponent;
using Testing::LocationTest;

// A Behaviour, so that it can sit on an object and be referenced from the effect, and at the same
// time the interface through which the effect asks for the state.
class FakeTaskContainer final : public Engine::Behaviour, public IDefaultTaskContainer {
public:
    std::int32_t state = 0;
    std::int32_t CurStateIndex() const override { return state; }
};

class LocationSkeletalTest : public LocationTest {
protected:
    SkeletonAnimationComponent* Skeleton() {
        // The order of the animations matters to TestRunTable, which picks them by index, and the
        // 2 s of "build" to the follow-up test. The skin "_2" is the one that saved state 2
        // selects.
        auto data = std::make_shared<Engine::SkeletonData>(
            "cart", std::vector<Engine::SkeletonAnimationInfo>{{"idle", 1}, {"build", 2}, {"ride", 3}},
            std::vector<std::string>{"default", "_2", "gold"});
        return GameObject::Create("cart", canvasObject)->AddComponent<SkeletonAnimationComponent>(data);
    }
    // A variant on its own object aimed at a new skeleton, set up by `setup` before it wakes.
    template <typename T, typename F> T* Effect(F setup) {
        // Replaces the skeleton of any earlier call, so the reading helpers below follow the
        // latest effect.
        skeleton = Skeleton();
        GameObject* go = GameObject::Create("play", canvasObject);
        // Switched off before the component is added, so the effect wakes only at SetActive(true),
        // with its fields already filled.
        go->SetActive(false);
        auto* effect = go->AddComponent<T>();
        effect->Effect.Reset(skeleton);
        setup(*effect);
        go->SetActive(true);
        return effect;
    }
    std::string Animation() const {
        const Engine::TrackEntry* track = skeleton->Skeleton().AnimationState()->GetCurrent(0);
        // An empty name stands for "nothing is playing", which the NeitherSet row relies on.
        return track != nullptr ? track->animation : std::string();
    }
    std::string Skin() const { return skeleton->Skeleton().GetSkeleton()->Skin(); }
    std::int32_t Interval() const { return skeleton->Skeleton().MeshRebuildInterval(); }

    SkeletonAnimationComponent* skeleton = nullptr;
};

TEST_F(LocationSkeletalTest, TheTaskVariantsSkinFollowsTheSavedStateOfItsObject) {
    // The key equals the effect's taskID; state 2 then leads to the skin "_2".
    farm->states = {{"cart_paint", 2}};
    auto* effect = Effect<SkeletalSpritePlayEffectFromExistentTaskLocation>([](auto& e) {
        e.animation_name = "idle";
        e.taskID = "cart_paint";
        e.defaultSkin = "gold";
    });
    effect->Play();
    EXPECT_EQ(Skin(), "_2");
    EXPECT_EQ(Animation(), "idle");
    farm->states.clear();
    // The same effect is played again, so the change to the default skin shows that the state is
    // looked up at each play and not kept.
    effect->Play();
    EXPECT_EQ(Skin(), "gold") << "without a saved state: the default skin";
}

// The player variable (none: missing), the default, what plays, and the messages.
struct GlobalCase {
    const char* name;
    const char* variable;
    std::string defaultAnimation;
    std::string played;
    // Null means that the message is not checked, not that none may be logged. The same holds for
    // the warning.
    const char* error;
    const char* warning;
};

class GlobalAnimation : public LocationSkeletalTest, public ::testing::WithParamInterface<GlobalCase> {};

TEST_P(GlobalAnimation, PlaysTheVariablesAnimationOrTheDefault) {
    const GlobalCase& c = GetParam();
    if (c.variable != nullptr) {
        farm->vars["cart_animation"] = c.variable;
    }
    auto* effect = Effect<SkeletalSpritePlayEffectFromGlobalDataLocation>([&](auto& e) {
        e.animationKey = "cart_animation";
        e.defaultAnimationValue = c.defaultAnimation;
    });
    effect->Play();
    EXPECT_EQ(Animation(), c.played);
    if (c.error != nullptr) {
        EXPECT_TRUE(log->Contains(Engine::LogType::Error, c.error)) << c.error;
    }
    if (c.warning != nullptr) {
        EXPECT_TRUE(log->Contains(Engine::LogType::Warning, c.warning)) << c.warning;
    }
}

// In the last row the name is empty, which leaves two blanks in a row in the expected warning.
INSTANTIATE_TEST_SUITE_P(
    Table, GlobalAnimation,
    ::testing::Values(GlobalCase{"FromTheVariable", "ride", "idle", "ride", nullptr, nullptr},
                      GlobalCase{"MissingVariable", nullptr, "build", "build", nullptr, nullptr},
                      GlobalCase{"NeitherSet", nullptr, "", "",
                                 "SkeletalSpritePlayEffectFromGlobalDataLocation defaultAnimation is not setup",
                                 "<b>play</b> Skeletal does not contain  animation"}),
    [](const auto& info) { return std::string(info.param.name); });

// The container's state, and the animation the table picks.
struct TestRunCase {
    std::int32_t state;
    std::string played;
};

class TestRunTable : public LocationSkeletalTest, public ::testing::WithParamInterface<TestRunCase> {};

TEST_P(TestRunTable, PicksTheAnimationByTheContainersState) {
    auto* container = GameObject::Create("container", canvasObject)->AddComponent<FakeTaskContainer>();
    container->state = GetParam().state;
    auto* effect = Effect<SkeletalTestRunDependenceEffect>([&](auto& e) {
        e.animation_name = "ride";
        // State 0 picks index 2, "ride", and state 1 picks index 0, "idle", counted in the names
        // filled from the skeleton. States 5 and -1 lie outside this list and fall back to
        // animation_name.
        e.stateChoises = {2, 0};
        e.taskContainer.Reset(container);
    });
    effect->Play();
    EXPECT_EQ(Animation(), GetParam().played);
    EXPECT_EQ(effect->animNames, (std::vector<std::string>{"idle", "build", "ride"})) << "filled from the skeleton";
}

// The test name uses the state plus 1, because -1 would put a minus sign into it, which GoogleTest
// does not accept in names.
INSTANTIATE_TEST_SUITE_P(Table, TestRunTable,
                         ::testing::Values(TestRunCase{0, "ride"}, TestRunCase{1, "idle"}, TestRunCase{5, "ride"},
                                           TestRunCase{-1, "ride"}),
                         [](const auto& info) { return "State" + std::to_string(info.param.state + 1); });

TEST_F(LocationSkeletalTest, AStateSetBringsAOneShotToRestAndFreezesIt) {
    auto* oneShot = Effect<SkeletalSpritePlayEffectLocation>([](auto& e) { e.animation_name = "build"; });
    // Saved here because the next call of Effect replaces `skeleton`.
    SkeletonAnimationComponent* first = skeleton;
    auto* looping = Effect<SkeletalSpritePlayEffectLocation>([](auto& e) {
        e.animation_name = "idle";
        e.isLooped = true;
    });
    SkeletonAnimationComponent* second = skeleton;
    oneShot->Play();
    looping->Play();
    EXPECT_EQ(first->Skeleton().MeshRebuildInterval(), 0);
    // Taken after both plays, so the rise by one belongs to the notice alone: the last pose has to
    // be drawn once, or the frozen mesh would show an older one.
    const auto rebuilds = first->Skeleton().MeshRebuildCount();
    notices->stateSet.Raise();
    EXPECT_EQ(first->Skeleton().MeshRebuildInterval(), LocationSkeletalEffect::INTERVAL_FOR_LATE_UPDATE);
    EXPECT_EQ(first->Skeleton().MeshRebuildCount(), rebuilds + 1) << "one rebuild at the last pose";
    EXPECT_EQ(second->Skeleton().MeshRebuildInterval(), 0) << "a looping skeleton is not frozen";
    EXPECT_FALSE(oneShot->IsSubscribedToTaskContainers() && notices->stateSet.HandlerCount() > 1)
        << "each notice is served once per play";
}

TEST_F(LocationSkeletalTest, InDegradedModeTheTaskCompletedFreezeComesThreeSecondsLater) {
    degraded->degraded = true;
    auto* effect = Effect<SkeletalSpritePlayEffectLocation>([](auto& e) { e.animation_name = "build"; });
    effect->Play();
    EXPECT_EQ(Interval(), 2) << "every second frame while playing";
    notices->taskCompleted.Raise();
    // Stops just short of the 3 s delay; the next 0.2 s reach 3.1 s and pass it.
    RunFor(2.9);
    EXPECT_EQ(Interval(), 2);
    RunFor(0.2);
    EXPECT_EQ(Interval(), LocationSkeletalEffect::INTERVAL_FOR_LATE_UPDATE);
    // The same effect in normal mode: a new play lifts the freeze and redraws every frame, and the
    // next notice freezes it with no time passing.
    degraded->degraded = false;
    effect->Play();
    EXPECT_EQ(Interval(), 0);
    notices->taskCompleted.Raise();
    EXPECT_EQ(Interval(), LocationSkeletalEffect::INTERVAL_FOR_LATE_UPDATE) << "at once outside degraded mode";
}

TEST_F(LocationSkeletalTest, TheDegradedFreezeOfADestroyedEffectDoesNothing) {
    degraded->degraded = true;
    auto* effect = Effect<SkeletalSpritePlayEffectLocation>([](auto& e) { e.animation_name = "build"; });
    effect->Play();
    notices->taskCompleted.Raise();
    // Destroyed while its freeze is still pending. The skeleton sits on an object of its own, so
    // its interval can still be read once the 3 s are over, and it must still be 2.
    Engine::Object::Destroy(effect->GetGameObject());
    RunFor(3.5);
    EXPECT_EQ(Interval(), 2);
}

TEST_F(LocationSkeletalTest, TheSkeletonIsSwitchedOffOnlyAfterATimedFollowUp) {
    auto* without = Effect<SkeletalSpritePlayEffectLocation>([](auto& e) {
        e.animation_name = "build";
        e.duration = 1;
    });
    SkeletonAnimationComponent* alone = skeleton;
    without->Play();
    // Far beyond both the duration of 1 s and the 2 s animation, so a switch-off would have
    // happened by now.
    RunFor(5);
    EXPECT_TRUE(alone->GetGameObject()->ActiveSelf()) << "no onComplete: never switched off";

    auto* follow = AddProbe("follow");
    auto* with = Effect<SkeletalSpritePlayEffectLocation>([&](auto& e) {
        e.animation_name = "build";
        e.duration = 1;
        e.onComplete.Reset(follow);
    });
    with->Play();
    // The follow-up waits for the 2 s animation although the duration is only 1 s: nothing at 1.9
    // s, played by 2.1 s. The skeleton goes off a second after that, so the last step to 3.1 s
    // passes it.
    RunFor(1.9);
    EXPECT_TRUE(Calls("follow").empty());
    RunFor(0.2);
    EXPECT_EQ(CountOf("follow", "Play"), 1u) << "after the animation's two seconds";
    EXPECT_TRUE(skeleton->GetGameObject()->ActiveSelf());
    RunFor(1.0);
    EXPECT_FALSE(skeleton->GetGameObject()->ActiveSelf()) << "delay 0 + delayDissable 1 after the follow-up";
}

TEST_F(LocationSkeletalTest, APlayWithoutASkeletonIsAnError) {
    // Added without a skeleton, unlike the effects from the Effect helper. The object's name is
    // part of the message, so the faulty object can be found in the log.
    auto* effect = AddEffect<SkeletalSpritePlayEffectLocation>("bare");
    effect->Play();
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "SkeletalSpritePlayEffectLocation <b>bare</b>: Effect is null"));
}

TEST_F(LocationSkeletalTest, ValidationMessages) {
    // Neither name exists in the skeleton. Both messages must come from the one IsValid call, so a
    // bad animation must not hide a bad skin.
    auto* sprite = Effect<SkeletalSpritePlayEffectLocation>([](auto& e) {
        e.animation_name = "fly";
        e.skin = "silver";
    });
    EXPECT_FALSE(sprite->IsValid("Farm"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Error,
                              "</color>  Farm play  SkeletalSpritePlayEffectLocation Missing anim name"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Error,
                              "</color> Farm play  SkeletalSpritePlayEffectLocation Missing anim skin"));
    auto* global = Effect<SkeletalSpritePlayEffectFromGlobalDataLocation>([](auto&) {});
    EXPECT_FALSE(global->IsValid("Farm"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, " _defaultAnimationValue must be not empty"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, " _animationKey must be not empty"));
    auto* testRun = Effect<SkeletalTestRunDependenceEffect>([](auto& e) {
        // Index 0 gives "idle" and passes. Index 7 is beyond the two names, and index 1 gives
        // "fly", which the skeleton does not have, so two entries fail.
        e.stateChoises = {0, 7, 1};
        e.animNames = {"idle", "fly"};
    });
    EXPECT_FALSE(testRun->IsValid("Farm"));
    EXPECT_EQ(CountLines(Engine::LogType::Error, "SkeletalTestRunDependenceEffect Missing anim names"), 2u)
        << "one per failing entry";
    // Passes without a taskID; a known animation and a known default skin are enough here.
    auto* task = Effect<SkeletalSpritePlayEffectFromExistentTaskLocation>([](auto& e) {
        e.animation_name = "idle";
        e.defaultSkin = "gold";
    });
    EXPECT_TRUE(task->IsValid("Farm"));
}

} // namespace
} // namespace Corvella::Effects
