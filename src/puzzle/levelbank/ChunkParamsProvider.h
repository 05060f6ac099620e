#pragma once

#include "framework/logging/ILogger.h"
#include "framework/platform/IObjectSerializer.h"
#include "puzzle/levelbank/ILevelChunkParams.h"
#include "puzzle/levelbank/ILocalFileCache.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace Corvella::LevelBank::Chunks {

class IChunkParamsProvider {
public:
    virtual ~IChunkParamsProvider() = default;
    // The language's parameters: the ones returned last for the same language, else the cached
    // "params.json", else the shipped ones (a language without shipped parameters fails with
    // KeyNotFoundException). Safe from any thread.
    virtual std::shared_ptr<const ILevelChunkParams> GetCachedChunkParams(const std::string& language) = 0;
};

struct ChunkParamsProviderOptions {
    std::int32_t Version = 0;
    // Entity tags of the shipped parameters by language.
    std::optional<std::unordered_map<std::string, std::string>> EmbeddedParamsHashes;
    // The shipped parameters by language.
    std::unordered_map<std::string, std::shared_ptr<const ILevelChunkParams>> EmbeddedParamsObjects;
};

class ChunkParamsProvider final : public IChunkParamsProvider {
public:
    ChunkParamsProvider(std::shared_ptr<Logging::ILogger> logger, ChunkParamsProviderOptions options,
                        std::shared_ptr<FileCache::ILocalFileCache> cache,
                        std::shared_ptr<const IObjectSerializer> serializer);

    std::shared_ptr<const ILevelChunkParams> GetCachedChunkParams(const std::string& language) override;
    // Forgets the remembered parameters, so that the next call reads the cache again (after a download).
    void ClearMemo();

    // The cache key of the language's parameters file.
    FileCache::LocalFileCacheKey GetParamsKey(const std::string& language) const;

private:
    std::shared_ptr<Logging::ILogger> logger_;
    ChunkParamsProviderOptions options_;
    std::shared_ptr<FileCache::ILocalFileCache> cache_;
    std::shared_ptr<const IObjectSerializer> serializer_;
    std::mutex mutex_;
    std::optional<std::string> memoLanguage_;
    std::shared_ptr<const ILevelChunkParams> memoParams_;
};

} // namespace Corvella::LevelBank::Chunks
