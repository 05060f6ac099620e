#pragma once

// Plays one sound of the audio controller Delay() seconds after Play (a delayed call also for a delay of 0),
// so that sounds take their place in effect chains: no loop, volume 1, the controller's general limit of the
// same clip. Without an audio controller, or with sound switched off, nothing plays.

#include "ui/audio/AudioIndex.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/RunTime.h"

namespace Corvella::Audio {
class AudioController;
}

namespace Corvella::Effects {

// The application's audio controller, when the services are installed and hold one.
Audio::AudioController* CurrentAudioController();

class SoundPlayEffect : public BaseEffect {
public:
    SoundPlayEffect() = default;
    SoundPlayEffect(const SoundPlayEffect&) = default;

    Audio::AudioIndex clipName{};

    using BaseEffect::Play;
    void Play() override;

    const Engine::Tween& TweenDelay() const noexcept { return tweenDelay_; }

protected:
    void OnDestroy() override;

private:
    RunTime<Engine::Tween> tweenDelay_;
};

} // namespace Corvella::Effects
