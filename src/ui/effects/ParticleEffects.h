#pragma once

// Effects that start and retune the engine's particle systems: a row of systems started one after another
// (forward or backward, optionally again and again), a change of one system's look after a delay, and a
// plain start of one system after a delay. The systems run on their own once started. All waits are delayed
// calls on unscaled time that reach their effect only while it lives.

#include "platform/engine/Color.h"
#include "platform/particles/engine/ParticleSystemComponent.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/RunTime.h"

#include <cstdint>
#include <vector>

namespace Corvella::Effects {

// One system of a row and its pending start.
struct ParticlesElement {
    Engine::ObjectPtr<Engine::ParticleSystemComponent> system;

    // Starts the system playing after `delay` seconds (also 0: on the next update); an earlier pending start
    // is replaced (it still runs unless killed).
    void PlayDelayed(float delay);
    void KillAndClear();

    RunTime<Engine::Tween> pendingStart;
};

// Starts `Effects` one after another, `rowDelay` apart, from `Delay` after the play: the first system first
// (Forward) or the last first (Backward). Looped, the row starts again every Duration() (`Delay` +
// `rowDelay` x (count - 1)) measured from the start of the previous flow, until interrupted. Interrupting
// stops the systems, their pending starts and the repetition.
class ParticleArrayEffect : public BaseEffect {
public:
    enum class Directions : std::int32_t { Forward = 0, Backward = 1 };

    ParticleArrayEffect() = default;
    ParticleArrayEffect(const ParticleArrayEffect&) = default;

    Directions Direction = Directions::Forward;
    // The systems in row order as placed in the scene; GetParticlesToArray builds `Effects` from them.
    std::vector<Engine::ObjectPtr<Engine::ParticleSystemComponent>> PlacenemtEffects;
    std::vector<ParticlesElement> Effects;
    float rowDelay = 0.1f;

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    // Delay + rowDelay x (count - 1), also stored as the duration.
    float Duration() override;
    void Interrupting() override;
    void GetParticlesToArray();

    const Engine::Tween& RepeatTween() const noexcept { return tweenDuration_; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Do();
    void ForwardFlow();
    void BackwardFlow();

    RunTime<Engine::Tween> tweenDelay_;
    RunTime<Engine::Tween> tweenDuration_;
};

// The look a ParticleStateEffect gives its system.
struct ParticleSettings {
    Engine::ParticleColor startColor;
    // Particles per second.
    float emissionCount = 0;
    float startLifetime = 0;
    // When above 0, the start lifetime in place of `startLifetime`.
    float duration = 0;
};

// After `Delay`, sets its system's start colour, emission rate and start lifetime from the settings.
class ParticleStateEffect : public BaseEffect {
public:
    ParticleStateEffect() = default;
    ParticleStateEffect(const ParticleStateEffect&) = default;

    Engine::ObjectPtr<Engine::ParticleSystemComponent> particleSystem;
    ParticleSettings particleSystemSettings;

    using BaseEffect::Play;
    void Play() override;
    // Copies the system's current start colour, emission rate and start lifetime into the settings.
    void GetParticleSettings();

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Do();

    RunTime<Engine::Tween> tweenDelay_;
};

// After `Delay` (on the next tween update at the earliest), restarts every tween aimed at its system from its
// beginning and starts the system playing. It completes after Delay + Duration like any effect.
class PlayParticleEffect : public BaseEffect {
public:
    PlayParticleEffect() = default;
    PlayParticleEffect(const PlayParticleEffect&) = default;

    Engine::ObjectPtr<Engine::ParticleSystemComponent> particleSystem;

    using BaseEffect::Play;
    void Play() override;

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Do();

    RunTime<Engine::Tween> tweenDelay_;
};

} // namespace Corvella::Effects
