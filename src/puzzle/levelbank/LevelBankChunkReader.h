#pragma once

// Reads a level's chunk: the downloaded copy in the bank's file cache first, else the copy shipped with the
// application, else "{tag}. There is neither downloaded level nor fallback for a level {level}". A
// downloaded copy that turns out damaged (InvalidDataException) is logged and that revision is removed from the
// cache, so that the next update downloads it again (a newer revision stored meanwhile stays); the damage error
// is passed on. Nothing else is deleted or retried.

#include "framework/logging/ILogger.h"
#include "puzzle/levelbank/ChunkParamsProvider.h"
#include "puzzle/levelbank/IFallbackChunkProvider.h"
#include "puzzle/levelbank/ILevelChunkReader.h"
#include "puzzle/levelbank/ILocalFileCache.h"

#include <cstdint>
#include <memory>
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

    Task<> ReadChunk(std::string language, std::int32_t level, ChunkReadOperation<void> readOperation,
                     CancellationToken cancellationToken) override;

    // The cache key of a chunk: "chunk_<n>.zip", the language and the pack version.
    FileCache::LocalFileCacheKey GetChunkFile(const std::string& language, std::int32_t chunkNumber) const;
    // The shipped chunks list a non-empty tag for the language and chunk.
    bool IsChunkEmbedded(const std::string& language, std::int32_t chunkNumber) const;

private:
    LevelBankChunkReaderOptions options_;
    std::shared_ptr<Chunks::IChunkParamsProvider> chunkParamsProvider_;
    std::shared_ptr<FileCache::ILocalFileCache> localFileCache_;
    std::shared_ptr<IFallbackChunkProvider> fallbackChunkProvider_;
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace Corvella::LevelBank
