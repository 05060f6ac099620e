/*
 * Turns JSON text into an audio collection and registers that reader with the addressable assets.
 * Read checks the structure step by step and stops at the first bad item through Bad, so a caller
 * gets either the whole collection or an InvalidDataException naming the place. Missing fields
 * keep the defaults of AudioItem.
 */
#include "ui/audio/AudioItemCollectionSO.h"

#include "framework/core/Exceptions.h"
#include "framework/core/NumericRange.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace Corvella::Audio {
namespace {

// Never returns, so the code after a failed check can rely on the checked type. The inner
// exception, if given, preserves the original cause.
[[noreturn]] void Bad(const std::string& name, const std::string& where, const std::string& what,
                      std::exception_ptr inner = nullptr) {
    throw InvalidDataException("The audio collection '" + name + "' is not valid: " + where + " " + what + ".",
                               std::move(inner));
}

// The JSON library stores non-negative whole numbers as unsigned, so both forms are tested:
// 2147483648 fails in the first branch, -1 passes in the second, and 3.0 is a float and fails.
bool IsInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}

} // namespace

AudioItemCollectionSO AudioItemCollectionSO::Read(const std::string& json, const std::filesystem::path& clipRoot,
                                                  std::string name) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        Bad(name, "the text", std::string("is not JSON (") + e.what() + ")");
    }
    if (!root.is_object()) {
        Bad(name, "the top", "must be an object");
    }
    std::vector<AudioItem> items;
    const auto list = root.find("audioItems");
    // A missing or null list is a valid, empty collection; any other non-array is an error.
    if (list == root.end() || list->is_null()) {
        return AudioItemCollectionSO(std::move(name), std::move(items));
    }
    if (!list->is_array()) {
        Bad(name, "\"audioItems\"", "must be an array");
    }
    Engine::AudioClipLibrary clips(clipRoot);
    items.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string where = "item " + std::to_string(i);
        if (!entry.is_object()) {
            Bad(name, where, "must be an object");
        }
        AudioItem item;
        // An absent id keeps the default, but an explicit null is rejected by IsInt32.
        if (const auto id = entry.find("audioIndex"); id != entry.end()) {
            if (!IsInt32(*id)) {
                Bad(name, where, "\"audioIndex\" must be a whole number of 32 bits");
            }
            item.audioIndex = static_cast<AudioIndex>(id->get<std::int32_t>());
        }
        if (const auto volume = entry.find("volume"); volume != entry.end()) {
            // The range is tested before the cast, because converting a double too large for
            // float, such as 1e300, is undefined.
            if (!volume->is_number() || !NumericRange::FitsInFloat(volume->get<double>())) {
                Bad(name, where, "\"volume\" must be a number");
            }
            item.volume = static_cast<float>(volume->get<double>());
        }
        // An item without a clip, or with null, is kept; TryGetSound and PlayMusic later treat it
        // as not found.
        if (const auto clip = entry.find("clip"); clip != entry.end() && !clip->is_null()) {
            if (!clip->is_string()) {
                Bad(name, where, "\"clip\" must be a text");
            }
            try {
                item.clip = clips.Load(clip->get<std::string>());
            } catch (const Exception&) {
                Bad(name, where, "has a clip that cannot be read", std::current_exception());
            }
        }
        items.push_back(std::move(item));
    }
    return AudioItemCollectionSO(std::move(name), std::move(items));
}

void AudioItemCollectionSO::RegisterLoader(Engine::AddressableAssets& assets) {
    assets.RegisterLoader(EntryType, [](const std::filesystem::path& file, const std::string& key) {
        // Clip paths are based on the folder of the collection's file, and the asset key becomes
        // the name used in error messages.
        return std::make_shared<const AudioItemCollectionSO>(
            Read(Engine::AssetFiles::Read(file), file.parent_path(), key));
    });
}

} // namespace Corvella::Audio
