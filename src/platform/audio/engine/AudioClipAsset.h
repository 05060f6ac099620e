#pragma once

// Audio clips as addressable assets: entries of type "audio" load as an AudioClipAsset once the loader is
// registered on the addressable system.

#include "platform/assets/AddressableAssets.h"
#include "platform/audio/AudioClip.h"

#include <memory>

namespace Corvella::Engine {

class AudioClipAsset final : public Asset {
public:
    explicit AudioClipAsset(std::shared_ptr<const AudioClip> clip) : Asset(clip->name), clip_(std::move(clip)) {}
    const std::shared_ptr<const AudioClip>& Clip() const noexcept { return clip_; }

    static constexpr const char* EntryType = "audio";
    // Registers the "audio" loader (clip length from the WAV header or the metadata beside the file).
    static void RegisterLoader(AddressableAssets& assets);

private:
    std::shared_ptr<const AudioClip> clip_;
};

} // namespace Corvella::Engine
