/*
 * Checks the component that ties a particle system to a game object: the runtime's frames start
 * and advance it, so no test calls Play or Update itself.
 */
#include "platform/particles/engine/ParticleSystemComponent.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineRuntimeFixture.h"

namespace Corvella::Engine {
namespace {

using ParticleSystemComponentTest = Testing::EngineRuntimeFixture;

TEST_F(ParticleSystemComponentTest, PlaysOnAwakeUnlessToldNotToAndRunsOnGameTime) {
    GameObject* sparkles = GameObject::Create("sparkles");
    auto* playing = sparkles->AddComponent<ParticleSystemComponent>();
    auto* idle = sparkles->AddComponent<ParticleSystemComponent>();
    // This still takes effect after the component was added, because play on awake is acted on
    // later, in the first frame.
    idle->System().SetPlayOnAwake(false);
    playing->System().SetEmissionRate(10);
    runtime->RunFrame(0.5f);
    EXPECT_TRUE(playing->System().IsPlaying());
    EXPECT_EQ(playing->System().AliveCount(), 5);
    EXPECT_FALSE(idle->System().IsPlaying());
    // At time scale 0 a frame passes no game time, so the count stays at 0.5 s * 10/s = 5.
    runtime->SetTimeScale(0);
    runtime->RunFrame(0.5f);
    EXPECT_EQ(playing->System().AliveCount(), 5);
}

} // namespace
} // namespace Corvella::Engine
