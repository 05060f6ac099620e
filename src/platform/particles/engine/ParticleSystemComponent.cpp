/*
 * Passes the object's Start and Update on to system_, which holds the emission state; with
 * PlayOnAwake off, Play must come through System().
 */
#include "platform/particles/engine/ParticleSystemComponent.h"

#include "platform/engine/EngineRuntime.h"

namespace Corvella::Engine {

void ParticleSystemComponent::Start() {
    if (system_.PlayOnAwake()) {
        system_.Play();
    }
}

void ParticleSystemComponent::Update() {
    system_.Update(GetGameObject()->Runtime().DeltaTime());
}

} // namespace Corvella::Engine
