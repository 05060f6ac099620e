#pragma once

// An audio source on a scene object. It plays through the engine's audio system (or the one given) and stops
// when the component goes away.

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Component.h"

#include <memory>

namespace Corvella::Engine {

class AudioSourceComponent : public Component {
public:
    // On the engine's audio system (kept alive by the component); InvalidOperationException when it is not
    // installed.
    AudioSourceComponent();
    // On `system`, which must outlive the component.
    explicit AudioSourceComponent(AudioSystem& system);
    ~AudioSourceComponent() override;

    AudioSource& Source() noexcept { return *source_; }
    const AudioSource& Source() const noexcept { return *source_; }

private:
    explicit AudioSourceComponent(std::shared_ptr<AudioSystem> system);

    std::shared_ptr<AudioSystem> system_;
    std::shared_ptr<AudioSource> source_;
};

} // namespace Corvella::Engine
