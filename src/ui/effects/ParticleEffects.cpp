/*
 * Starts and retunes particle systems through delayed calls. In each of the three effects, Play
 * runs the base play and schedules a private Do after Delay(), keeping the tween so that OnDestroy
 * can kill it. For a row, Do fans out into one pending start per system, and a looped flow
 * schedules itself again. Handles are looked up when a call fires, so a system gone by then is
 * skipped.
 */
#include "ui/effects/ParticleEffects.h"

#include "platform/engine/Debug.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Effects {

// --- ParticlesElement -------------------------------------------------------------------------------------

void ParticlesElement::PlayDelayed(float delay) {
    // The call captures a copy of the handle and not the element, which lives in a vector and may
    // be moved or erased before the delay ends.
    Engine::ObjectPtr<Engine::ParticleSystemComponent> target = system;
    pendingStart = BaseEffect::Tweens().DelayedCall(
        delay,
        [target] {
            if (Engine::ParticleSystemComponent* component = target.Get()) {
                component->System().Play();
            }
        },
        true);
}

void ParticlesElement::KillAndClear() {
    TweenerExtensions::KillAndClear(pendingStart);
}

// --- ParticleArrayEffect ----------------------------------------------------------------------------------

void ParticleArrayEffect::OnCloned(const Engine::CloneMap& map) {
    // Both lists hold handles of their own, so both are remapped; otherwise the copied row would
    // go on driving the original's systems.
    for (auto& entry : PlacenemtEffects) {
        Support::Remap(map, entry);
    }
    for (auto& element : Effects) {
        Support::Remap(map, element.system);
    }
}

float ParticleArrayEffect::Duration() {
    // With a delay of 0.5, a row delay of 0.1 and 4 systems this is 0.5 + 0.1 x 3 = 0.8. The size
    // becomes a float before 1 is taken off, so an empty row gives -1 and no unsigned wrap.
    const float d = Delay() + rowDelay * (static_cast<float>(Effects.size()) - 1.0f);
    duration = d;
    return d;
}

void ParticleArrayEffect::Play() {
    BaseEffect::Play();
    // Must come before the new call is stored, since it kills whatever tweenDelay_ holds. It also
    // stops systems still playing from an earlier play.
    Interrupting();
    tweenDelay_ = Support::CallLater(*this, Delay(), [](ParticleArrayEffect& effect) { effect.Do(); });
}

void ParticleArrayEffect::Do() {
    if (isDebug) {
        Engine::Debug::LogError(ObjectName(), this);
    }
    if (Direction == Directions::Forward) {
        ForwardFlow();
    } else {
        BackwardFlow();
    }
}

void ParticleArrayEffect::ForwardFlow() {
    for (std::size_t i = 0; i < Effects.size(); ++i) {
        Effects[i].PlayDelayed(rowDelay * static_cast<float>(i));
    }
    // The wait includes Delay() again: with the 0.8 above, the last system starts at 0.3 and the
    // next pass begins at 0.8.
    if (isLooped) {
        tweenDuration_ =
            Support::CallLater(*this, Duration(), [](ParticleArrayEffect& effect) { effect.ForwardFlow(); });
    }
}

void ParticleArrayEffect::BackwardFlow() {
    TweenerExtensions::KillAndClear(tweenDuration_);
    const std::size_t n = Effects.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Three systems 0.1 apart wait 0.2, 0.1 and 0, so the last one starts first.
        Effects[i].PlayDelayed(rowDelay * static_cast<float>(n - 1 - i));
    }
    if (isLooped) {
        tweenDuration_ =
            Support::CallLater(*this, Duration(), [](ParticleArrayEffect& effect) { effect.BackwardFlow(); });
    }
}

void ParticleArrayEffect::Interrupting() {
    TweenerExtensions::KillAndClear(tweenDelay_);
    // The repetition goes too, so that a looped row can be stopped.
    TweenerExtensions::KillAndClear(tweenDuration_);
    // Stopping alone is not enough: a system whose start is still waiting would come on
    // afterwards.
    for (ParticlesElement& element : Effects) {
        if (Engine::ParticleSystemComponent* component = element.system.Get()) {
            component->System().Stop();
        }
        element.KillAndClear();
    }
}

void ParticleArrayEffect::GetParticlesToArray() {
    // The row is rebuilt from nothing, so elements put into `Effects` by other means are lost.
    Effects.clear();
    for (const auto& system : PlacenemtEffects) {
        ParticlesElement element;
        element.system = system;
        Effects.push_back(std::move(element));
    }
}

void ParticleArrayEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(tweenDelay_);
    TweenerExtensions::KillAndClear(tweenDuration_);
    // The pending starts check only their system, not this effect, so they would still fire after
    // its end. Systems already playing are left running.
    for (ParticlesElement& element : Effects) {
        element.KillAndClear();
    }
}

// --- ParticleStateEffect ----------------------------------------------------------------------------------

void ParticleStateEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, particleSystem);
}

void ParticleStateEffect::Play() {
    BaseEffect::Play();
    tweenDelay_ = Support::CallLater(*this, Delay(), [](ParticleStateEffect& effect) { effect.Do(); });
}

void ParticleStateEffect::Do() {
    Engine::ParticleSystemComponent* component = particleSystem.Get();
    if (component == nullptr) {
        return;
    }
    Engine::ParticleSystem& system = component->System();
    system.SetStartColor(particleSystemSettings.startColor);
    system.SetEmissionRate(particleSystemSettings.emissionCount);
    system.SetStartLifetime(particleSystemSettings.startLifetime);
    // Comes after the plain lifetime so that it wins: a lifetime of 2 with a duration of 5 ends as
    // 5, with a duration of 0 as 2.
    if (particleSystemSettings.duration > 0) {
        system.SetStartLifetime(particleSystemSettings.duration);
    }
}

// Leaves the settings' `duration` as it was, so a value above 0 there still overrides the lifetime
// copied here.
void ParticleStateEffect::GetParticleSettings() {
    if (Engine::ParticleSystemComponent* component = particleSystem.Get()) {
        const Engine::ParticleSystem& system = component->System();
        particleSystemSettings.startColor = system.StartColor();
        particleSystemSettings.emissionCount = system.EmissionRate();
        particleSystemSettings.startLifetime = system.StartLifetime();
    }
}

void ParticleStateEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(tweenDelay_);
}

// --- PlayParticleEffect -----------------------------------------------------------------------------------

void PlayParticleEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, particleSystem);
}

void PlayParticleEffect::Play() {
    // The base play schedules the completion, so that an owner waiting for it goes on.
    BaseEffect::Play();
    tweenDelay_ = Support::CallLater(*this, Delay(), [](PlayParticleEffect& effect) { effect.Do(); });
}

void PlayParticleEffect::Do() {
    Engine::ParticleSystemComponent* component = particleSystem.Get();
    // The system may have gone during the delay; then no tween is restarted either.
    if (component == nullptr) {
        return;
    }
    Tweens().RestartByTarget(component);
    component->System().Play();
}

void PlayParticleEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(tweenDelay_);
}

} // namespace Corvella::Effects
