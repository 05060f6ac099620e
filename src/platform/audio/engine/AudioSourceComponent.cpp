/*
 * Ties a source's playback to its component's lifetime.
 */
#include "platform/audio/engine/AudioSourceComponent.h"

#include "platform/audio/engine/EngineAudio.h"

namespace Corvella::Engine {

AudioSourceComponent::AudioSourceComponent() : AudioSourceComponent(EngineAudio::SharedSystem()) {}

AudioSourceComponent::AudioSourceComponent(std::shared_ptr<AudioSystem> system)
    : system_(std::move(system)), source_(system_->CreateSource()) {}

AudioSourceComponent::AudioSourceComponent(AudioSystem& system) : source_(system.CreateSource()) {}

AudioSourceComponent::~AudioSourceComponent() {
    if (source_) {
        // Destroying the source does not itself tell the device, so stop here.
        source_->Stop();
    }
}

} // namespace Corvella::Engine
