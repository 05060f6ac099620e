/*
 * Owns the mixers and drives the sources it hands out. It holds sources weakly, so a source lives
 * as long as its users keep it; Update advances those still alive and CreateSource clears out the
 * expired entries.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"

#include <cmath>

namespace Corvella::Engine {

AudioSystem::AudioSystem(std::shared_ptr<IAudioDevice> device)
    : device_(device ? std::move(device) : std::make_shared<SilentAudioDevice>()),
      music_(std::make_unique<AudioMixer>("Music")), sound_(std::make_unique<AudioMixer>("Sound")) {
    music_->Expose(AudioMixer::VolumeParameter, 0);
    sound_->Expose(AudioMixer::VolumeParameter, 0);
}

AudioSystem::~AudioSystem() = default;

std::shared_ptr<AudioSource> AudioSystem::CreateSource() {
    auto source = std::make_shared<AudioSource>(*this);
    std::erase_if(sources_, [](const auto& w) { return w.expired(); });
    sources_.push_back(source);
    return source;
}

AudioMixer& AudioSystem::CreateMixer(const std::string& name) {
    // Held by pointer, so references given out earlier survive growth of the list.
    extra_.push_back(std::make_unique<AudioMixer>(name));
    extra_.back()->Expose(AudioMixer::VolumeParameter, 0);
    return *extra_.back();
}

void AudioSystem::Update(float unscaledDeltaSeconds) {
    if (paused_ || !std::isfinite(unscaledDeltaSeconds) || unscaledDeltaSeconds <= 0) {
        return;
    }
    // Advance calls into the device, which could create a source and change the list; an index
    // survives reallocation, an iterator would not.
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (auto source = sources_[i].lock()) {
            source->Advance(unscaledDeltaSeconds);
        }
    }
}

} // namespace Corvella::Engine
