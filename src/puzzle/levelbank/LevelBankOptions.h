#pragma once

// The settings of one level bank: where its packs lie on the content server, which pack version it
// keeps, where its cache directory is, how many chunks it keeps ahead, and what the application ships.

#include "puzzle/levelbank/ILevelChunkParams.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace Corvella::LevelBank {

struct LevelBankOptions {
    using ChunkHashes = std::unordered_map<std::int32_t, std::string>;
    using ParamsPtr = std::shared_ptr<const Chunks::ILevelChunkParams>;

    // Name of the bank: logger category, HTTP client name, prefix of messages. Required.
    std::string Tag;
    // Base URL of the bank's packs (content server URL ending in the bank's folder).
    std::string BanksUrl;
    // Pack version: part of every URL and every cache key.
    std::int32_t Version = 0;
    // Directory under which the bank's cache directory lives.
    std::filesystem::path RootCacheDirectory;
    std::string CacheDirectoryName;
    // Chunks after the current level's chunk that are kept downloaded too.
    std::int32_t ChunksPreloadInAdvanceCount = 0;
    // Delete cached files that the current download does not need, after a successful update.
    bool AutoCleanUnusedChunks = false;
    // Shipped chunks: language -> (chunk number -> entity tag).
    std::unordered_map<std::string, ChunkHashes> EmbeddedChunksHashes;
    // Entity tag of the shipped parameters per language.
    std::unordered_map<std::string, std::string> EmbeddedParamsHashes;
    // The shipped parameters per language.
    std::unordered_map<std::string, ParamsPtr> EmbeddedParamsObjects;

    LevelBankOptions() = default;
    LevelBankOptions(std::string tag, std::string banksUrl, std::int32_t version,
                     std::filesystem::path rootCacheDirectory, std::string cacheDirectoryName,
                     std::int32_t chunksPreloadInAdvanceCount, bool autoCleanUnusedChunks,
                     std::unordered_map<std::string, ChunkHashes> embeddedChunksHashes,
                     std::unordered_map<std::string, std::string> embeddedParamsHashes,
                     std::unordered_map<std::string, ParamsPtr> embeddedParamsObjects);

    // All members equal; shipped parameter objects compare by identity.
    bool operator==(const LevelBankOptions&) const = default;

    // "LevelBankOptions { Tag = ..., BanksUrl = ..., ... }" with every member; maps list their entries in
    // sorted key order.
    std::string ToString() const;
};

} // namespace Corvella::LevelBank
