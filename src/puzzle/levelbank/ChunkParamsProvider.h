#pragma once

// The chunk parameters ("params.json") of each language: the cached or shipped ones for the level reads, and
// their conditional download through the bank's cache, checked by parsing before it is stored. The download
// never fails for network or server reasons: it logs and answers the parameters it has (the remembered ones,
// the cached file or the shipped ones). It fails only on the caller's cancellation and for a language that has
// no parameters at all (KeyNotFoundException).

#include "backend/http/HttpClient.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Clock.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "puzzle/levelbank/ILevelChunkParams.h"
#include "puzzle/levelbank/ILocalFileCache.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace Corvella {
class IObjectSerializer;
} // namespace Corvella

namespace Corvella::LevelBank::Chunks {

class IChunkParamsProvider {
public:
    virtual ~IChunkParamsProvider() = default;
    // The language's parameters: the ones returned last for the same language, else the cached
    // "params.json", else the shipped ones (a language without shipped parameters fails with
    // KeyNotFoundException). Safe from any thread.
    virtual std::shared_ptr<const ILevelChunkParams> GetCachedChunkParams(const std::string& language) = 0;
    // Brings the language's "params.json" up to date and answers the parameters then in use (see above).
    virtual Task<std::shared_ptr<const ILevelChunkParams>> DownloadChunkParams(std::string language,
                                                                               CancellationToken cancellationToken) = 0;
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
    // Every service is required (ArgumentNullException) except the clock of the elapsed times in log lines
    // (the system clock when null).
    ChunkParamsProvider(std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<Http::HttpClient> httpClient,
                        ChunkParamsProviderOptions options, std::shared_ptr<FileCache::ILocalFileCache> cache,
                        std::shared_ptr<const IObjectSerializer> serializer, std::shared_ptr<IClock> clock = nullptr);

    std::shared_ptr<const ILevelChunkParams> GetCachedChunkParams(const std::string& language) override;
    Task<std::shared_ptr<const ILevelChunkParams>> DownloadChunkParams(std::string language,
                                                                       CancellationToken cancellationToken) override;
    // Forgets the remembered parameters, so that the next call reads the cache again (after a download).
    void ClearMemo();

    // The cache key of the language's parameters file.
    FileCache::LocalFileCacheKey GetParamsKey(const std::string& language) const;

private:
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Http::HttpClient> httpClient_;
    ChunkParamsProviderOptions options_;
    std::shared_ptr<FileCache::ILocalFileCache> cache_;
    std::shared_ptr<const IObjectSerializer> serializer_;
    std::shared_ptr<IClock> clock_;
    std::mutex mutex_;
    std::optional<std::string> memoLanguage_;
    std::shared_ptr<const ILevelChunkParams> memoParams_;
};

struct ChunkParamsProviderBuilder {
    static std::shared_ptr<IChunkParamsProvider>
    Build(std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<Http::HttpClient> httpClient,
          ChunkParamsProviderOptions options, std::shared_ptr<FileCache::ILocalFileCache> cache,
          std::shared_ptr<const IObjectSerializer> serializer, std::shared_ptr<IClock> clock = nullptr);
};

} // namespace Corvella::LevelBank::Chunks
