#pragma once

// A sound on/off button: a click switches the audio controller's sound switch, reports the new state as the
// analytics event "sound_on" {"on": bool} and shows it on the switcher (its on sprite while sound is on).

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "ui/effects/RunTime.h"
#include "ui/effects/UIButtonSwitcher.h"

namespace Corvella::Widgets {

class SoundButtonBehaviour : public Engine::Behaviour {
public:
    static constexpr const char* SoundOnEvent = "sound_on";

    SoundButtonBehaviour() = default;
    SoundButtonBehaviour(const SoundButtonBehaviour&) = default;

    Engine::ObjectPtr<Effects::UIButtonSwitcher> soundSwitcher;

    void ToggleSound();
    // Shows the controller's sound switch on the switcher.
    void SetSoundImage();

protected:
    void Awake() override;
    void OnEnable() override { SetSoundImage(); }
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Effects::RunTime<EventSubscription> clicked_;
};

} // namespace Corvella::Widgets
