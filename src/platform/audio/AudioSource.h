#pragma once

// One channel of sound: a clip played once or looping, at a volume (0..1) and pitch, optionally muted, into an
// output group. While playing, its time moves by unscaled time x pitch; a one-shot clip stops at its end.
// IsPlaying is false while the source itself is paused, and stays true during the global pause.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <memory>

namespace Corvella::Engine {

class AudioSystem;

class AudioSource {
public:
    explicit AudioSource(AudioSystem& system);
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::shared_ptr<const AudioClip>& Clip() const noexcept { return clip_; }
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool Loop() const noexcept { return loop_; }
    void SetLoop(bool loop) noexcept { loop_ = loop; }
    float Volume() const noexcept { return volume_; }
    void SetVolume(float volume) noexcept;
    bool Mute() const noexcept { return mute_; }
    void SetMute(bool mute) noexcept { mute_ = mute; }
    float Pitch() const noexcept { return pitch_; }
    void SetPitch(float pitch) noexcept;
    AudioMixerGroup* OutputGroup() const noexcept { return output_; }
    void SetOutputGroup(AudioMixerGroup* group) noexcept { output_ = group; }

    // Starts the clip from the current time (from 0 after a stop). Without a clip nothing plays.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const noexcept { return playing_ && !paused_; }
    float Time() const noexcept { return time_; }
    void SetTime(float seconds) noexcept;

    // The level a listener would hear now: volume x group gain; 0 when muted, paused or not playing.
    float EffectiveVolume() const;
    // Copies the settings (clip, loop, volume, mute, pitch, output) of another source; not its playback.
    void CopySettingsFrom(const AudioSource& other);

private:
    friend class AudioSystem;
    void Advance(float seconds);

    AudioSystem* system_;
    std::shared_ptr<const AudioClip> clip_;
    AudioMixerGroup* output_ = nullptr;
    float volume_ = 1;
    float pitch_ = 1;
    float time_ = 0;
    bool loop_ = false;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
};

} // namespace Corvella::Engine
