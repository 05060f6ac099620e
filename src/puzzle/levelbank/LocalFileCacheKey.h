#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::LevelBank::FileCache {

// Identifies one cached file: its name on the server, its language and its pack version.
struct LocalFileCacheKey {
    std::string Name;
    std::optional<std::string> Lang;
    std::optional<std::int32_t> Version;

    LocalFileCacheKey() = default;
    LocalFileCacheKey(std::string name, std::optional<std::string> lang, std::optional<std::int32_t> version)
        : Name(std::move(name)), Lang(std::move(lang)), Version(version) {}

    bool operator==(const LocalFileCacheKey&) const = default;

    // "LocalFileCacheKey { Name = chunk_3.zip, Lang = en, Version = 1 }"; absent values print as empty text.
    std::string ToString() const;
};

struct LocalFileCacheKeyHash {
    std::size_t operator()(const LocalFileCacheKey& key) const noexcept;
};

} // namespace Corvella::LevelBank::FileCache
