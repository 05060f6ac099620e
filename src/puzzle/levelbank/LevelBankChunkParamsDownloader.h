#pragma once

// Brings a language's "params.json" up to date: a conditional download through the bank's cache, checked by
// parsing it before it is stored. It never fails for network or server reasons: it logs and answers the
// parameters it has (the remembered ones, the cached file or the shipped ones). It fails only on the
// caller's cancellation and for a language that has no parameters at all (KeyNotFoundException).

#include "backend/http/HttpClient.h"
#include "framework/core/Clock.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "framework/platform/IObjectSerializer.h"
#include "puzzle/levelbank/ChunkParamsProvider.h"
#include "puzzle/levelbank/ILocalFileCache.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace Corvella::LevelBank::Chunks {

class LevelBankChunkParamsDownloader {
public:
    LevelBankChunkParamsDownloader(std::shared_ptr<Logging::ILogger> logger,
                                   std::shared_ptr<Http::HttpClient> httpClient,
                                   std::shared_ptr<FileCache::ILocalFileCache> cache,
                                   std::shared_ptr<ChunkParamsProvider> paramsProvider,
                                   std::shared_ptr<const IObjectSerializer> serializer,
                                   std::optional<std::unordered_map<std::string, std::string>> embeddedParamsHashes,
                                   std::shared_ptr<IClock> clock);

    Task<std::shared_ptr<const ILevelChunkParams>> DownloadChunkParams(std::string language,
                                                                       CancellationToken cancellationToken);

    ChunkParamsProvider& Provider() const noexcept { return *paramsProvider_; }

private:
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Http::HttpClient> httpClient_;
    std::shared_ptr<FileCache::ILocalFileCache> cache_;
    std::shared_ptr<ChunkParamsProvider> paramsProvider_;
    std::shared_ptr<const IObjectSerializer> serializer_;
    std::optional<std::unordered_map<std::string, std::string>> embeddedParamsHashes_;
    std::shared_ptr<IClock> clock_;
};

} // namespace Corvella::LevelBank::Chunks
