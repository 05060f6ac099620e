#pragma once

// A particle system on a scene object: plays when it starts if PlayOnAwake is set, advanced each Update by
// game time.

#include "platform/engine/Behaviour.h"
#include "platform/particles/ParticleSystem.h"

namespace Corvella::Engine {

class ParticleSystemComponent : public Behaviour {
public:
    explicit ParticleSystemComponent(std::int32_t maxParticles = 1000) : system_(maxParticles) {}
    ParticleSystem& System() noexcept { return system_; }

protected:
    void Start() override;
    void Update() override;

private:
    ParticleSystem system_;
};

} // namespace Corvella::Engine
