/*
 * Gives cache keys a readable form for messages and a hash for use in unordered maps.
 */
#include "puzzle/levelbank/LocalFileCacheKey.h"

#include <functional>

namespace Corvella::LevelBank::FileCache {

std::string LocalFileCacheKey::ToString() const {
    std::string text = "LocalFileCacheKey { Name = ";
    text += Name;
    text += ", Lang = ";
    text += Lang.value_or(std::string());
    text += ", Version = ";
    if (Version) {
        text += std::to_string(*Version);
    }
    text += " }";
    return text;
}

std::size_t LocalFileCacheKeyHash::operator()(const LocalFileCacheKey& key) const noexcept {
    std::size_t hash = std::hash<std::string>{}(key.Name);
    const auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    // An absent value mixes in a fixed number, so it normally hashes apart from an empty language
    // or version 0, which the key's equality also treats as different. Equal keys always get equal
    // hashes.
    mix(key.Lang ? std::hash<std::string>{}(*key.Lang) : 0x51u);
    mix(key.Version ? std::hash<std::int32_t>{}(*key.Version) : 0x73u);
    return hash;
}

} // namespace Corvella::LevelBank::FileCache
