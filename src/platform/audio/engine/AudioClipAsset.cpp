/*
 * Registers a loader that reads a clip file and wraps the shared clip as an asset.
 */
#include "platform/audio/engine/AudioClipAsset.h"

namespace Corvella::Engine {

void AudioClipAsset::RegisterLoader(AddressableAssets& assets) {
    assets.RegisterLoader(EntryType, [](const std::filesystem::path& file, const std::string&) {
        // "jump.wav" becomes clip "jump".
        auto clip = std::make_shared<const AudioClip>(AudioClipLibrary::ReadClipFile(file, file.stem().string()));
        return std::make_shared<const AudioClipAsset>(std::move(clip));
    });
}

} // namespace Corvella::Engine
