/*
 * Drives the particle effects in small time steps and checks when systems start emitting, which
 * settings reach them and when completion is reported. The fixture keeps two parallel lists: Row
 * appends to `systems`, and Watch writes the start times it sees into `starts` under the same
 * index. A row is therefore built before it is watched, and `starts` is read after a watch. The
 * row timings and the state lifetimes run from tables; the other cases are single tests.
 */
#include "ui/effects/ParticleEffects.h"

#include "EffectTestSupport.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Effects {
namespace {

using Engine::GameObject;
using Engine::ParticleSystemComponent;
using Testing::EffectTest;

class ParticleTest : public EffectTest {
protected:
    ParticleSystemComponent* System(const std::string& name) {
        auto* system = GameObject::Create(name)->AddComponent<ParticleSystemComponent>();
        // With play-on-awake and looping off, a system found emitting was started by the effect
        // under test, not by itself.
        system->System().SetPlayOnAwake(false);
        system->System().SetLoop(false);
        return system;
    }
    // A row of `count` systems, with the times (unscaled, since the test began) at which each started.
    ParticleArrayEffect* Row(int count, ParticleArrayEffect::Directions direction) {
        auto* row = AddEffect<ParticleArrayEffect>("row");
        for (int i = 0; i < count; ++i) {
            systems.push_back(System("s" + std::to_string(i)));
            row->PlacenemtEffects.emplace_back(systems.back());
        }
        row->GetParticlesToArray();
        row->Direction = direction;
        // These two values give a row of n systems a Duration of 0.5 + (n - 1) * 0.1 s: 0.8 for
        // four systems, 0.5 for one and 0.4 for none.
        row->rowDelay = 0.1f;
        row->delay = 0.5f;
        return row;
    }
    // Steps `frames` frames of 0.01 s and notes, per system, every frame in which it was seen starting to play.
    void Watch(int frames) {
        starts.resize(systems.size());
        for (int f = 0; f < frames; ++f) {
            for (auto* s : systems) {
                // IsEmitting() is a lasting state, not an event. Stopping the systems before each
                // step makes it true afterwards just for those started within that step; otherwise
                // a start at 0.5 s would be noted again in later frames.
                s->System().Stop();
            }
            Frame(0.01f);
            for (std::size_t i = 0; i < systems.size(); ++i) {
                if (systems[i]->System().IsEmitting()) {
                    starts[i].push_back(Now());
                }
            }
        }
    }

    std::vector<ParticleSystemComponent*> systems;
    std::vector<std::vector<double>> starts;
};

struct RowCase {
    const char* name;
    ParticleArrayEffect::Directions direction;
    bool looped;
    // Outer index: the system's place in the row; inner index: its successive starts in seconds. A
    // looped row has two per system within the watched time.
    std::vector<std::vector<double>> expectedStarts;
};

class RowTimings : public ParticleTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowTimings, SystemsStartInTurnAfterTheDelay) {
    const RowCase& c = GetParam();
    ParticleArrayEffect* row = Row(4, c.direction);
    row->isLooped = c.looped;
    EXPECT_FLOAT_EQ(row->Duration(), 0.8f);
    double completedAt = -1;
    row->SetOnCompleteAction([&] { completedAt = Now(); });
    row->Play();
    // 170 steps of 0.01 s reach 1.7 s: past the last expected start at 1.6, short of a third flow,
    // whose first start would fall at 2.1.
    Watch(170);
    // Within a few frames of 0.01 s: a delayed call made while the tweens update starts counting on the next
    // update, and the start of the first system is a delayed call of 0.
    for (std::size_t i = 0; i < systems.size(); ++i) {
        // A fatal check, because the loop below indexes both lists by the same k; it also catches
        // surplus starts.
        ASSERT_EQ(starts[i].size(), c.expectedStarts[i].size()) << "system " << i;
        for (std::size_t k = 0; k < starts[i].size(); ++k) {
            EXPECT_NEAR(starts[i][k], c.expectedStarts[i][k], 0.035) << "system " << i << " start " << k;
        }
    }
    // The 0.5 s delay plus the 0.8 s Duration. The looped case expects the same, and a second
    // report inside the watched time would overwrite completedAt and fail here.
    EXPECT_NEAR(completedAt, 1.3, 0.011);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RowTimings,
    ::testing::Values(RowCase{"Forward", ParticleArrayEffect::Directions::Forward, false, {{0.5}, {0.6}, {0.7}, {0.8}}},
                      RowCase{
                          "Backward", ParticleArrayEffect::Directions::Backward, false, {{0.8}, {0.7}, {0.6}, {0.5}}},
                      // Again 0.8 s after each flow began.
                      RowCase{"LoopedForward",
                              ParticleArrayEffect::Directions::Forward,
                              true,
                              {{0.5, 1.3}, {0.6, 1.4}, {0.7, 1.5}, {0.8, 1.6}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, InterruptingALoopedRowStopsItForGood) {
    ParticleArrayEffect* row = Row(2, ParticleArrayEffect::Directions::Forward);
    row->isLooped = true;
    row->Play();
    RunFor(0.55); // the first flow is under way, the repetition pending
    ASSERT_TRUE(row->RepeatTween().IsActive());
    ASSERT_TRUE(systems[0]->System().IsEmitting());
    row->Interrupting();
    EXPECT_FALSE(systems[0]->System().IsEmitting());
    EXPECT_FALSE(row->RepeatTween().IsActive()) << "the repetition goes with the interruption";
    // 0.3 s more, to about 0.85 s, covers the second system's start that was due at 0.6. The
    // repetition's starts from 1.3 s on lie beyond it, so the RepeatTween check above has to cover
    // those.
    Watch(30);
    EXPECT_TRUE(starts[0].empty());
    EXPECT_TRUE(starts[1].empty());
}

TEST_F(ParticleTest, RowOfOneOrNoneKeepsItsDocumentedDuration) {
    ParticleArrayEffect* one = Row(1, ParticleArrayEffect::Directions::Forward);
    EXPECT_FLOAT_EQ(one->Duration(), 0.5f);
    one->Effects.clear();
    EXPECT_FLOAT_EQ(one->Duration(), 0.4f) << "an empty row: Delay - rowDelay";
    EXPECT_FLOAT_EQ(one->duration, 0.4f) << "stored as the duration";
}

// --- ParticleStateEffect -----------------------------------------------------------------------------------

struct StateCase {
    const char* name;
    float startLifetime;
    float duration;
    // The duration when it is above 0, otherwise startLifetime: 2 and 3 give 3, 2 and 0 give 2.
    float expectedLifetime;
};

class StateLifetimes : public ParticleTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateLifetimes, TheSettingsApplyAfterTheDelay) {
    const StateCase& c = GetParam();
    ParticleSystemComponent* system = System("s");
    auto* state = AddEffect<ParticleStateEffect>("state");
    state->particleSystem.Reset(system);
    state->particleSystemSettings.startColor = {1, 0, 0, 1};
    state->particleSystemSettings.emissionCount = 33;
    state->particleSystemSettings.startLifetime = c.startLifetime;
    state->particleSystemSettings.duration = c.duration;
    state->delay = 0.3f;
    state->Play();
    RunFor(0.25);
    // 10 is the rate a system has when none was set.
    EXPECT_FLOAT_EQ(system->System().EmissionRate(), 10) << "not before the delay";
    RunFor(0.1);
    EXPECT_FLOAT_EQ(system->System().EmissionRate(), 33);
    EXPECT_EQ(system->System().StartColor(), (Engine::ParticleColor{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(system->System().StartLifetime(), c.expectedLifetime);
}

INSTANTIATE_TEST_SUITE_P(Table, StateLifetimes,
                         ::testing::Values(StateCase{"DurationReplacesTheLifetime", 2, 3, 3},
                                           StateCase{"NoDurationKeepsTheLifetime", 2, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, StateSettingsAreTakenFromTheSystem) {
    ParticleSystemComponent* system = System("s");
    system->System().SetEmissionRate(5);
    system->System().SetStartLifetime(4);
    auto* state = AddEffect<ParticleStateEffect>("state");
    state->particleSystem.Reset(system);
    state->particleSystemSettings.duration = 7;
    // Copies the other way, from the system into the settings: rate and lifetime are overwritten,
    // duration is not.
    state->GetParticleSettings();
    EXPECT_FLOAT_EQ(state->particleSystemSettings.emissionCount, 5);
    EXPECT_FLOAT_EQ(state->particleSystemSettings.startLifetime, 4);
    EXPECT_FLOAT_EQ(state->particleSystemSettings.duration, 7) << "left as it was";
}

// --- PlayParticleEffect ------------------------------------------------------------------------------------

TEST_F(ParticleTest, PlayStartsOnTheNextUpdateRestartsTheTweensAimedAtTheSystemAndCompletes) {
    ParticleSystemComponent* system = System("s");
    float glow = 0;
    tweens.To(glow, 1.0f, 1.0f).SetEase(Engine::Ease::Linear).SetTarget(system);
    Frames(5);
    ASSERT_NEAR(glow, 0.5f, 1e-3f);
    auto* play = AddEffect<PlayParticleEffect>("play");
    play->particleSystem.Reset(system);
    play->duration = 0.3f;
    double completedAt = -1;
    const double played = Now();
    play->SetOnCompleteAction([&] { completedAt = Now() - played; });
    play->Play();
    EXPECT_FALSE(system->System().IsEmitting()) << "not inside Play";
    Frame();
    EXPECT_TRUE(system->System().IsEmitting());
    // One 0.1 s frame after a restart the linear tween is at 0.1 at most; had it run on from 0.5
    // it would be at 0.6.
    EXPECT_NEAR(glow, 0.0f, 0.11f) << "the system's tween began again";
    RunFor(0.25);
    EXPECT_NEAR(completedAt, 0.3, 0.011) << "completes after Delay + Duration";
}

} // namespace
} // namespace Corvella::Effects
