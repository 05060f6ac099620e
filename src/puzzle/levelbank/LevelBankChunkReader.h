#pragma once

// Reads a level's chunk: the downloaded copy in the bank's file cache first, else the copy shipped with the
// application, else "{tag}. There is neither downloaded level nor fallback for a level {level}". A
// downloaded copy that turns out damaged (InvalidDataException) is logged and that revision is removed from the
// cache, so that the next update downloads it again (a newer revision stored meanwhile stays); the damage error
// is passed on. Nothing else is deleted or retried.
//
// Opened chunks (ReadOpenedChunk) are kept in a small cache of the most recently read chunks (the current one
// and the next), each tied to the revision and entity tag of the cached file it was opened from, so that a
// replaced chunk is never served: the bank also forgets a chunk when it replaces it (ForgetChunk), and a
// damaged one is dropped with its eviction. A read of a kept chunk needs no file, stream or wait, so it may run
// on the caller's thread (TryReadKeptChunk).

#include "framework/logging/ILogger.h"
#include "puzzle/levelbank/ChunkParamsProvider.h"
#include "puzzle/levelbank/IFallbackChunkProvider.h"
#include "puzzle/levelbank/ILevelChunkReader.h"
#include "puzzle/levelbank/ILocalFileCache.h"

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Corvella::LevelBank {

struct LevelBankChunkReaderOptions {
    // Name of the bank in messages.
    std::string Tag;
    // Pack version, part of every chunk's cache key.
    std::int32_t Version = 0;
    // Chunks shipped with the application: language → (chunk number → entity tag).
    std::unordered_map<std::string, std::unordered_map<std::int32_t, std::string>> EmbeddedChunksHashes;
};

class LevelBankChunkReader final : public ILevelChunkReader {
public:
    // fallbackChunkProvider may be null (nothing shipped).
    LevelBankChunkReader(LevelBankChunkReaderOptions options,
                         std::shared_ptr<Chunks::IChunkParamsProvider> chunkParamsProvider,
                         std::shared_ptr<FileCache::ILocalFileCache> localFileCache,
                         std::shared_ptr<IFallbackChunkProvider> fallbackChunkProvider,
                         std::shared_ptr<Logging::ILogger> logger);

    static constexpr std::size_t OpenedChunksKept = 2;

    Task<> ReadChunk(std::string language, std::int32_t level, ChunkReadOperation<void> readOperation,
                     CancellationToken cancellationToken) override;
    Task<> ReadOpenedChunk(std::string language, std::int32_t level, OpenedChunkOperation readOperation,
                           CancellationToken cancellationToken) override;
    bool TryReadKeptChunk(const std::string& language, std::int32_t level,
                          const OpenedChunkOperation& readOperation) override;

    // Drops the opened copy of the chunk, if one is kept.
    void ForgetChunk(const std::string& language, std::int32_t chunkNumber);
    // How many opened chunks are kept now.
    std::size_t OpenedChunkCount() const;

    // The cache key of a chunk: "chunk_<n>.zip", the language and the pack version.
    FileCache::LocalFileCacheKey GetChunkFile(const std::string& language, std::int32_t chunkNumber) const;
    // The shipped chunks list a non-empty tag for the language and chunk.
    bool IsChunkEmbedded(const std::string& language, std::int32_t chunkNumber) const;

private:
    struct KeptChunk {
        // The cache key's text, and which copy was opened: the revision and tag, or the shipped one.
        std::string key;
        std::string copy;
        std::shared_ptr<const OpenedLevelChunk> chunk;
    };
    std::shared_ptr<const OpenedLevelChunk> FindKept(const std::string& key, const std::string& copy);
    void Keep(const std::string& key, const std::string& copy, std::shared_ptr<const OpenedLevelChunk> chunk);
    void Forget(const std::string& key);
    // Runs readOperation on the kept chunk of the downloaded entry or the shipped copy; a damaged chunk is evicted
    // (the download with its cache entry) and the damage passed on.
    void ReadDownloaded(const OpenedLevelChunk& chunk, const ChunkParamsPtr& chunkParams,
                        const OpenedChunkOperation& readOperation, const FileCache::ILocalFileEntry& entry,
                        const FileCache::LocalFileCacheKey& key);
    void ReadKeptShipped(const OpenedLevelChunk& chunk, const ChunkParamsPtr& chunkParams,
                         const OpenedChunkOperation& readOperation, const std::string& keyText);
    static std::string DownloadedCopy(const FileCache::ILocalFileEntry& entry);
    // Evicts the damaged revision read and logs it; returns the damage to pass on.
    void EvictDamaged(const FileCache::ILocalFileEntry& entry, const FileCache::LocalFileCacheKey& key,
                      const std::exception_ptr& damaged);

    LevelBankChunkReaderOptions options_;
    std::shared_ptr<Chunks::IChunkParamsProvider> chunkParamsProvider_;
    std::shared_ptr<FileCache::ILocalFileCache> localFileCache_;
    std::shared_ptr<IFallbackChunkProvider> fallbackChunkProvider_;
    std::shared_ptr<Logging::ILogger> logger_;

    mutable std::mutex keptMutex_;
    // Most recently used first.
    std::list<KeptChunk> kept_;
};

} // namespace Corvella::LevelBank
