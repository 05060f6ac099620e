#pragma once

// Making the application's image loader: its file cache (7 days of expiry, compacted once at start) in
// "<cache folder>/<download folder>", and the loader over it.

#include "backend/data/IFileCache.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/images/IImageLoader.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/core/Clock.h"
#include "framework/logging/ILoggerFactory.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace Corvella::Assets {

struct ImageLoaderBuilder {
    static constexpr std::chrono::hours ExpirationTimeout{24 * 7};

    static std::shared_ptr<IImageLoader> Create(std::shared_ptr<Http::IHttpClientFactory> httpClientFactory,
                                                std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                                std::shared_ptr<IUpdateProvider> updateProvider,
                                                const std::filesystem::path& cacheFolder,
                                                const std::string& downloadFolder,
                                                std::shared_ptr<IClock> clock = nullptr);
    static std::shared_ptr<IImageLoader> Create(std::shared_ptr<Http::IHttpClientFactory> httpClientFactory,
                                                std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                                std::shared_ptr<IUpdateProvider> updateProvider,
                                                std::shared_ptr<Data::IFileCache> assetCache);
    // A FileCache (logger "ImageCache") over the folder, with one compaction started and not awaited; an
    // error starting it goes to the engine console and the cache is returned all the same.
    static std::shared_ptr<Data::IFileCache>
    CreateAndInitializeFileCache(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                 const std::filesystem::path& cacheFolder, const std::string& downloadFolder,
                                 std::shared_ptr<IClock> clock = nullptr);
};

} // namespace Corvella::Assets
