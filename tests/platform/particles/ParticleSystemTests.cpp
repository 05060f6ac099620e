/*
 * Checks the particle system on its own, without an engine: the tests set it up, start it with
 * Play and move time on by calling Update through Advance. The live count shows the balance of
 * emission rate, lifetime, duration and particle limit. Emitting and playing are separate states,
 * since particles may live on after emission ends.
 */
#include "platform/particles/ParticleSystem.h"

#include <gtest/gtest.h>

namespace Corvella::Engine {
namespace {

// With the default step, ten frames make one second.
void Advance(ParticleSystem& p, int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) {
        p.Update(dt);
    }
}

TEST(ParticleSystemPlayback, EmitsAtItsRateAndParticlesDieAfterTheirLifetime) {
    ParticleSystem p;
    p.SetEmissionRate(20);
    p.SetStartLifetime(0.5f);
    p.SetDuration(1);
    p.SetLoop(false);
    EXPECT_FALSE(p.IsPlaying());
    p.Play();
    Advance(p, 4); // 0.4 s at 20/s, nobody old enough to die
    EXPECT_EQ(p.AliveCount(), 8);
    // Of the 20 particles emitted in one second, only those born in the last 0.5 s can be alive,
    // at most 10. The system counts as playing until they are gone.
    Advance(p, 6); // the burst has ended after 1 s; the last 0.5 s worth live on
    EXPECT_FALSE(p.IsEmitting());
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_LE(p.AliveCount(), 10);
    Advance(p, 6);
    EXPECT_EQ(p.AliveCount(), 0);
    EXPECT_FALSE(p.IsPlaying());
}

TEST(ParticleSystemPlayback, StopLetsParticlesRunOutOrClearsThem) {
    struct Case {
        ParticleStopBehavior behavior;
        bool aliveAfterStop;
    };
    for (const Case c :
         {Case{ParticleStopBehavior::StopEmitting, true}, Case{ParticleStopBehavior::StopEmittingAndClear, false}}) {
        ParticleSystem p(5); // the limit caps the live count
        p.SetEmissionRate(100);
        p.SetStartLifetime(10);
        p.Play();
        // 0.2 s at 100/s would give 20 particles, but the limit holds them at 5.
        Advance(p, 2);
        EXPECT_EQ(p.AliveCount(), 5);
        p.Stop(c.behavior);
        EXPECT_EQ(p.AliveCount() > 0, c.aliveAfterStop);
        Advance(p, 2);
        EXPECT_EQ(p.AliveCount() > 0, c.aliveAfterStop); // no new particles either way
        p.Clear();
        EXPECT_EQ(p.AliveCount(), 0);
    }
}

TEST(ParticleSystemPlayback, LoopingKeepsEmittingAndSettingsApplyAtOnce) {
    ParticleSystem p;
    p.SetEmissionRate(10);
    p.SetStartLifetime(100);
    p.SetDuration(0.5f);
    p.SetStartColor({1, 0, 0, 1});
    p.Play();
    // Two seconds cover four rounds of the 0.5 s duration: 10/s gives 20, and the long lifetime
    // keeps them all.
    Advance(p, 20);
    EXPECT_TRUE(p.IsEmitting());
    EXPECT_EQ(p.AliveCount(), 20);
    p.SetEmissionRate(0);
    Advance(p, 5);
    EXPECT_EQ(p.AliveCount(), 20);
    EXPECT_EQ(p.StartColor(), (ParticleColor{1, 0, 0, 1}));
    p.Pause();
    EXPECT_FALSE(p.IsPlaying());
    p.Play();
    EXPECT_TRUE(p.IsPlaying());
}

} // namespace
} // namespace Corvella::Engine
