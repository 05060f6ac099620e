/*
 * Connects a switcher's click event to the audio controller's sound switch. A click runs
 * ToggleSound, which flips the switch, sends the analytics event and then redraws the switcher
 * from the controller's state. The controller is fetched anew for each use, so no pointer to it is
 * kept between calls.
 */
#include "ui/widgets/SoundButtonBehaviour.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "ui/audio/AudioController.h"
#include "ui/effects/EffectEnvironment.h"
#include "ui/effects/SoundPlayEffect.h"

namespace Corvella::Widgets {

void SoundButtonBehaviour::OnCloned(const Engine::CloneMap& map) {
    soundSwitcher.Reset(map.Remap(soundSwitcher.Get()));
}

void SoundButtonBehaviour::Awake() {
    Effects::UIButtonSwitcher* switcher = soundSwitcher.Get();
    if (switcher == nullptr) {
        return;
    }
    switcher->AddSubscription();
    // The handler holds an ObjectPtr instead of `this`, so a click does nothing once Get returns
    // null.
    Engine::ObjectPtr<SoundButtonBehaviour> self(this);
    clicked_ = switcher->ClickedEvent.Subscribe([self] {
        if (SoundButtonBehaviour* button = self.Get()) {
            button->ToggleSound();
        }
    });
}

void SoundButtonBehaviour::SetSoundImage() {
    Effects::UIButtonSwitcher* switcher = soundSwitcher.Get();
    Audio::AudioController* audio = Effects::CurrentAudioController();
    if (switcher != nullptr && audio != nullptr) {
        switcher->SetState(audio->IsSoundEnabled());
    }
}

void SoundButtonBehaviour::ToggleSound() {
    Audio::AudioController* audio = Effects::CurrentAudioController();
    if (audio == nullptr) {
        return;
    }
    if (audio->IsSoundEnabled()) {
        audio->DisableSound();
    } else {
        audio->EnableSound();
    }
    // Analytics is optional: without it the sound still switches and the image is still redrawn.
    if (const Effects::EffectServices* services = Effects::EffectEnvironment::Current();
        services != nullptr && services->analytics) {
        // The parameter is read back after the switch, so turning sound off sends false.
        Analytics::AnalyticsExtensions::GetEventBuilder(*services->analytics, SoundOnEvent)
            .AddParameter("on", audio->IsSoundEnabled())
            .Send();
    }
    SetSoundImage();
}

void SoundButtonBehaviour::OnDestroy() {
    if (Effects::UIButtonSwitcher* switcher = soundSwitcher.Get()) {
        switcher->RemoveSubscription();
    }
    clicked_.Dispose();
}

} // namespace Corvella::Widgets
