/*
 * Applies changes to farm objects, player variables and sounds after a delay. Play leads to Do,
 * which calls the virtual Act at once or through a second timer. For the farm-object effects, Act
 * finds the location and the saved state and hands both to Apply, where the effects differ. The
 * services are looked up at the moment of acting, so they need not exist when Play is called. The
 * sound effect has a single delay timer and does not use this chain.
 */
#include "ui/effects/location/LocationStateEffects.h"

#include "platform/engine/Debug.h"
#include "platform/tween/TweenManager.h"
#include "ui/audio/AudioController.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/SoundPlayEffect.h"
#include "ui/effects/TweenerExtensions.h"
#include "ui/effects/location/ILocationEffectServices.h"

namespace Corvella::Effects {

namespace {
constexpr const char* ActionError = "<color=red><b>[Effect error]</b></color>  ";
} // namespace

// LocationActionEffect

void LocationActionEffect::Play() {
    BaseEffect::Play();
    if (delay > 0) {
        tweenDelay_ = Support::CallLater(*this, Delay(), [](LocationActionEffect& effect) { effect.Do(); });
    } else {
        Do();
    }
}

void LocationActionEffect::Do() {
    const float length = Duration();
    // Returning here keeps an effect that acts at the start from acting twice without a duration.
    // With a duration of 2 seconds, SetGlobalValueEffect writes at 0 and at 2 seconds, and the
    // others act only at 2.
    if (length <= 0) {
        Act();
        return;
    }
    if (ActsAtStart()) {
        Act();
    }
    // A timer that reaches the effect only while it lives: an earlier play's timer may still be running.
    tweenDo_ = Support::CallLater(
        *this, length, [](LocationActionEffect& effect) { effect.Act(); }, ignoreUpdate);
}

// Reaches the handles of the latest play only, since each play overwrites them.
void LocationActionEffect::KillHandles() {
    TweenerExtensions::KillAndClear(tweenDelay_);
    TweenerExtensions::KillAndClear(tweenDo_);
}

// Pending actions are dropped without being carried out, unless an override acts itself.
void LocationActionEffect::Interrupting() {
    BaseEffect::Interrupting();
    KillHandles();
}

// LocationTaskEffect

void LocationTaskEffect::Act() {
    ILocationEffectServices* farm = CurrentLocationServices();
    if (farm == nullptr || !farm->IsApplicationPlaying()) {
        Engine::Debug::LogError(std::string(ActionError) + ClassName() + " Application is not started", this);
        return;
    }
    // Missing settings are reported as errors, while a location or saved state that cannot be
    // found ends the action silently below.
    if (location.empty() || taskName.empty()) {
        Engine::Debug::LogError(std::string(ActionError) + ClassName() + " _location and _taskName must be not null",
                                this);
        return;
    }
    ILocationStateTarget* target = farm->FindLocation(location);
    if (target == nullptr) {
        return;
    }
    const auto state = farm->SavedState(taskName);
    if (!state) {
        return;
    }
    Apply(*target, *state);
}

bool LocationTaskEffect::IsValid(const std::string& sender) {
    (void)sender;
    bool valid = true;
    if (location.empty()) {
        Engine::Debug::LogWarning(std::string(EffectLog::Error) + "Location is empty", this);
        valid = false;
    }
    if (taskName.empty()) {
        Engine::Debug::LogWarning(std::string(EffectLog::Error) + "TaskName is empty", this);
        valid = false;
    }
    return valid;
}

void RunIdleEffect::Apply(ILocationStateTarget& target, const TilloraShared::Objects::StateData& state) {
    target.SetState(state, false, false, nullptr, -1);
}

void RunTransitionAnimationEffect::Apply(ILocationStateTarget& target, const TilloraShared::Objects::StateData& state) {
    // Differs from RunIdleEffect only in the second argument, which asks for the transition
    // animation.
    target.SetState(state, true, false, nullptr, -1);
}

void SetStateEffect::Apply(ILocationStateTarget& target, const TilloraShared::Objects::StateData& state) {
    (void)state;
    // The saved state is ignored, yet Act must have found one to get here.
    target.SetState(stateNum, taskName);
}

// SetGlobalValueEffect

void SetGlobalValueEffect::Act() {
    ILocationEffectServices* farm = CurrentLocationServices();
    if (farm == nullptr || !farm->IsApplicationPlaying()) {
        Engine::Debug::LogError(std::string(ActionError) + ClassName() + " Application is not started", this);
        return;
    }
    // The write comes last in the condition, so it is tried only with variables present and both
    // texts filled. An empty value counts as a failure, so this effect cannot blank a variable.
    // All four causes share one message.
    if (!farm->HasPlayerVariables() || key.empty() || value.empty() || !farm->AddVariableSafe(key, value)) {
        Engine::Debug::LogError(std::string(ActionError) + ClassName() + " AM.Player is null", this);
    }
}

void SetGlobalValueEffect::Interrupting() {
    // Timers are stopped first so that none of them writes again after the immediate write. The
    // value is stored even if the delay had not yet run out.
    LocationActionEffect::Interrupting();
    Act();
}

bool SetGlobalValueEffect::IsValid(const std::string& sender) {
    (void)sender;
    bool valid = true;
    if (key.empty()) {
        Engine::Debug::LogWarning(std::string(EffectLog::Error) + "Key is empty", this);
        valid = false;
    }
    if (value.empty()) {
        Engine::Debug::LogWarning(std::string(EffectLog::Error) + "Value is empty", this);
        valid = false;
    }
    return valid;
}

// SoundPlayEffectLocation

void SoundPlayEffectLocation::Play() {
    BaseEffect::Play();
    tweenDelay_ = Support::CallLater(*this, Delay(), [](SoundPlayEffectLocation& effect) { effect.PlaySound(); });
}

void SoundPlayEffectLocation::PlaySound() {
    Audio::AudioController* audio = CurrentAudioController();
    if (audio == nullptr) {
        return;
    }
    // The new sound starts before the others are stopped, so an id that is also in clipsToStop is
    // passed to StopSound right after starting.
    audio->PlaySound(clipNameToPlay, isLooped, volume, maxSoundOverride);
    if (stopSounds) {
        for (const Audio::AudioIndex id : clipsToStop) {
            audio->StopSound(id);
        }
    }
}

void SoundPlayEffectLocation::OnDestroy() {
    // Cancels a sound still waiting for its delay; one already started, looped or not, is not
    // stopped here.
    TweenerExtensions::KillAndClear(tweenDelay_);
}

} // namespace Corvella::Effects
