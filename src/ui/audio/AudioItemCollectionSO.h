#pragma once

// A collection of audio items as an addressable data asset (entry type "audio_items"). The game has two: the
// sounds and the music. Its file is JSON:
//   {"audioItems": [{"clip": "sounds/click.wav", "audioIndex": 5, "volume": 0.8}, ...]}
// "clip" names a sound file relative to the collection's own folder (inside it: no absolute paths, no "..");
// an item without "clip" has no clip. "volume" defaults to 1, "audioIndex" to 0. Items keep their order.

#include "platform/assets/AddressableAssets.h"
#include "platform/assets/Asset.h"
#include "ui/audio/AudioItem.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Corvella::Audio {

class AudioItemCollectionSO final : public Engine::Asset {
public:
    static constexpr const char* EntryType = "audio_items";

    AudioItemCollectionSO(std::string name, std::vector<AudioItem> items)
        : Asset(std::move(name)), audioItems(std::move(items)) {}

    std::vector<AudioItem> audioItems;

    // Reads a collection from its JSON text; clips are read from files under `clipRoot`. InvalidDataException
    // naming the item for text that does not follow the form above or a clip file that cannot be read.
    static AudioItemCollectionSO Read(const std::string& json, const std::filesystem::path& clipRoot, std::string name);
    // Registers the "audio_items" loader.
    static void RegisterLoader(Engine::AddressableAssets& assets);
};

} // namespace Corvella::Audio
