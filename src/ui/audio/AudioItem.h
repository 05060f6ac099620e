#pragma once

// One entry of a sound or music collection: the clip played under an id, and the clip's own volume factor
// (multiplied with the caller's volume).

#include "platform/audio/AudioClip.h"
#include "ui/audio/AudioIndex.h"

#include <memory>

namespace Corvella::Audio {

struct AudioItem {
    std::shared_ptr<const Engine::AudioClip> clip;
    AudioIndex audioIndex = AudioIndex::appearing_egg;
    float volume = 1;
};

} // namespace Corvella::Audio
