/*
 * Keeps the playback state of one source and reports it to the system's device. Play sets the
 * state, Advance sends the audible stretch to Mix and then moves the time, and Stop rewinds. A
 * paused source still counts as started, so stopping it is reported too.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Engine {

AudioSource::AudioSource(AudioSystem& system) : system_(&system) {}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip != clip_) {
        // Stops before the swap, so OnStop still sees the old clip.
        Stop();
    }
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) noexcept {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0;
}

void AudioSource::SetPitch(float pitch) noexcept {
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, -3.0f, 3.0f) : 1;
}

void AudioSource::Play() {
    if (!clip_) {
        return;
    }
    // A stopped source whose time was set to the clip's end starts over instead of ending at once.
    if (!playing_ && clip_->length > 0 && time_ >= clip_->length) {
        time_ = 0;
    }
    playing_ = true;
    paused_ = false;
    system_->Device().OnPlay(*this);
}

void AudioSource::Stop() {
    const bool was = playing_;
    playing_ = false;
    paused_ = false;
    time_ = 0;
    if (was) {
        system_->Device().OnStop(*this);
    }
}

void AudioSource::Pause() {
    if (playing_) {
        paused_ = true;
    }
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::SetTime(float seconds) noexcept {
    const float length = clip_ ? clip_->length : 0.0f;
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, length) : 0.0f;
}

float AudioSource::EffectiveVolume() const {
    // Mute and pause leave the stored volume alone, so the old level returns afterwards.
    if (!IsPlaying() || mute_ || system_->Paused()) {
        return 0;
    }
    return volume_ * (output_ != nullptr ? output_->Gain() : 1.0f);
}

void AudioSource::CopySettingsFrom(const AudioSource& other) {
    // Assigned directly, not through SetClip, so playback is not stopped.
    clip_ = other.clip_;
    loop_ = other.loop_;
    volume_ = other.volume_;
    mute_ = other.mute_;
    pitch_ = other.pitch_;
    output_ = other.output_;
}

// With length 2, time 1.5, pitch 2 and a step of 1 second, a one-shot has 0.5 clip seconds left
// and is heard for 0.25. Its time reaches 3.5, so it stops and rewinds to 0, while a looping clip
// wraps to 1.5.
void AudioSource::Advance(float seconds) {
    if (!IsPlaying() || !clip_) {
        return;
    }
    const float length = clip_->length;
    // A negative pitch also moves time forward, at its absolute speed.
    const float speed = std::abs(pitch_);
    float heard = seconds;
    if (!loop_ && speed > 0) {
        heard = std::min(seconds, std::max(0.0f, length - time_) / speed);
    }
    system_->Device().Mix(*this, EffectiveVolume(), heard);
    time_ += seconds * speed;
    // Leaves before fmod, which gives NaN for a zero length.
    if (length <= 0) {
        if (!loop_) {
            Stop();
        }
        return;
    }
    if (time_ >= length) {
        if (loop_) {
            time_ = std::fmod(time_, length);
        } else {
            Stop();
        }
    }
}

} // namespace Corvella::Engine
