#pragma once

// The settings asset of one level bank and the description of the chunks shipped with it. A new asset holds
// the defaults below; the application fills the shipped part either by hand or from the shipped pack
// itself (DescribeShippedLanguage), and turns the asset into the bank's options with ToOptions.

#include "puzzle/levelbank/ILevelChunkParams.h"
#include "puzzle/levelbank/LevelBankOptions.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::LevelBank {

class LevelBankOptionsScriptableObject {
public:
    struct ChunkHash {
        std::int32_t Number = 0;
        // Entity tag of the shipped chunk archive.
        std::string Hash;
    };

    struct ChunkParams final : Chunks::ILevelChunkParams {
        std::int32_t levelsPerChunk = 0;
        std::int32_t levelCount = 0;
        std::int32_t loopStartLevel = 0;
        // Entity tag of the shipped parameters file.
        std::string Hash;

        std::int32_t LevelsPerChunk() const override { return levelsPerChunk; }
        std::int32_t LevelCount() const override { return levelCount; }
        std::int32_t LoopStartLevel() const override { return loopStartLevel; }
    };

    struct LanguageCache {
        std::string Language;
        std::vector<ChunkHash> Chunks;
        ChunkParams Params;
    };

    const std::string& Tag() const noexcept { return tag_; }
    const std::string& CdnFolder() const noexcept { return cdnFolder_; }
    std::int32_t LevelVersion() const noexcept { return levelVersion_; }
    const std::string& CacheDirectoryName() const noexcept { return cacheDirectoryName_; }
    std::int32_t ChunksPreloadInAdvanceCount() const noexcept { return chunksPreloadInAdvance_; }
    bool AutoCleanUnusedChunks() const noexcept { return autoCleanUnusedChunks_; }
    const std::string& StreamingAssetsFolderName() const noexcept { return streamingAssetsFolderName_; }
    const std::vector<LanguageCache>& Cache() const noexcept { return cache_; }

    void SetTag(std::string value) { tag_ = std::move(value); }
    void SetCdnFolder(std::string value) { cdnFolder_ = std::move(value); }
    void SetLevelVersion(std::int32_t value) noexcept { levelVersion_ = value; }
    void SetCacheDirectoryName(std::string value) { cacheDirectoryName_ = std::move(value); }
    void SetChunksPreloadInAdvance(std::int32_t value) noexcept { chunksPreloadInAdvance_ = value; }
    void SetAutoCleanUnusedChunks(bool value) noexcept { autoCleanUnusedChunks_ = value; }
    void SetStreamingAssetsFolderName(std::string value) { streamingAssetsFolderName_ = std::move(value); }
    void SetCache(std::vector<LanguageCache> value) { cache_ = std::move(value); }
    // The editor's reset: clears the shipped description.
    void Reset() { cache_.clear(); }

    // Built anew on every call. A language or a chunk number listed twice fails with ArgumentException
    // ("An item with the same key has already been added. Key: {key}").
    std::unordered_map<std::string, LevelBankOptions::ChunkHashes> EmbeddedChunksHashes() const;
    std::unordered_map<std::string, std::string> EmbeddedParamsHashes() const;
    std::unordered_map<std::string, LevelBankOptions::ParamsPtr> EmbeddedParamsObjects() const;

    // The bank's options: packs under assetUrl + "/" + CdnFolder, cache under persistentDataDirectory.
    // ArgumentException "Value cannot be null or empty." ("assetUrl") for an empty assetUrl.
    LevelBankOptions ToOptions(const std::string& assetUrl, const std::filesystem::path& persistentDataDirectory) const;

    // The shipped description of one language read from the shipped pack at
    // "<shippedFilesPath>/<StreamingAssetsFolderName>/<language>/": its "params.json" (the language's entry)
    // and every "chunk_<n>.zip" beside it, each tagged with the MD5 digest of its bytes in lowercase
    // hexadecimal (the entity tag a static content server gives the same file). Damaged or missing files
    // fail with InvalidDataException or IOException naming the file.
    LanguageCache DescribeShippedLanguage(const std::filesystem::path& shippedFilesPath,
                                          const std::string& language) const;

    // The entity tag this project's content uses for a file's bytes.
    static std::string ContentTag(const std::string& bytes);

private:
    std::string tag_ = "MainLevelBank";
    std::string cdnFolder_ = "Banks";
    std::int32_t levelVersion_ = 1;
    std::string cacheDirectoryName_ = "Banks";
    std::int32_t chunksPreloadInAdvance_ = 3;
    bool autoCleanUnusedChunks_ = true;
    // What the packing step ships; kept with the asset, not read at run time.
    [[maybe_unused]] std::int32_t embeddedChunksCount_ = 0;
    std::vector<std::string> embeddedLanguages_;
    std::string streamingAssetsFolderName_ = "banks";
    std::vector<LanguageCache> cache_;
};

} // namespace Corvella::LevelBank
