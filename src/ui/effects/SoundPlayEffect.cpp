/*
 * Asks for a sound through a delayed call, whose handle is kept so that destroying the effect
 * drops a sound not yet started.
 */
#include "ui/effects/SoundPlayEffect.h"

#include "ui/audio/AudioController.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Effects {

Audio::AudioController* CurrentAudioController() {
    const EffectServices* services = EffectEnvironment::Current();
    return services != nullptr ? services->audioController.Get() : nullptr;
}

void SoundPlayEffect::Play() {
    BaseEffect::Play();
    tweenDelay_ = Support::CallLater(*this, Delay(), [](SoundPlayEffect& effect) {
        // The controller and `clipName` are read when the call fires, so a change made during the
        // delay counts.
        if (Audio::AudioController* audio = CurrentAudioController()) {
            audio->PlaySound(effect.clipName);
        }
    });
}

void SoundPlayEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(tweenDelay_);
}

} // namespace Corvella::Effects
