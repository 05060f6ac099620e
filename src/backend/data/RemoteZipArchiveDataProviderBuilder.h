#pragma once

// Builds a RemoteZipArchiveDataProvider; every option returns the builder, and Build runs once.
//
//   auto configuration = RemoteZipArchiveDataProviderBuilder(loggerFactory, httpFactory, "Configuration")
//                            .WithDataUri(configUrl)
//                            .WithFileCache(persistentData, std::chrono::hours{72}, std::chrono::hours{2})
//                            .WithTempDirectory(externalCache)
//                            .WithZipEntriesCacheEnabled()
//                            .WithVersionTag(appConfig.VersionTag())
//                            .WithAutoSync();
//   RemoteZipArchiveDataProviderBuilderExtensions::WithStreamingAssetsFallback(configuration, "Configuration.zip");
//   RemoteZipArchiveDataProviderBuilderExtensions::WithJsonDataDeserializer(configuration, true);
//   RemoteZipArchiveDataProviderBuilderExtensions::WithEngineSynchronizationContext(configuration);
//   std::shared_ptr<RemoteZipArchiveDataProvider> provider = configuration.Build();
//
// Defaults: URI tag + ".zip" (relative to the client's base address), fallback path tag + ".zip", a
// deserializer that fails with "Data deserialization is not supported.", the cache's ".tmp" folder for
// downloads, and the index ".index" in the cache folder.

#include "backend/data/RemoteZipArchiveDataProvider.h"
#include "backend/http/HttpClientFactory.h"
#include "framework/logging/ILoggerFactory.h"

#include <chrono>
#include <optional>

namespace Corvella::Data {

class RemoteZipArchiveDataProviderBuilder {
public:
    // ArgumentNullException "logger" / "httpClientFactory"; ArgumentException "tag" for an empty tag.
    RemoteZipArchiveDataProviderBuilder(std::shared_ptr<Logging::ILogger> logger,
                                        std::shared_ptr<Http::IHttpClientFactory> httpClientFactory, std::string tag);
    // The logger of category `tag`. ArgumentNullException "loggerFactory".
    RemoteZipArchiveDataProviderBuilder(const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
                                        std::shared_ptr<Http::IHttpClientFactory> httpClientFactory, std::string tag);

    RemoteZipArchiveDataProviderBuilder& WithDataUri(Http::Uri uri);
    RemoteZipArchiveDataProviderBuilder& WithDataUri(std::string uri) { return WithDataUri(Http::Uri(std::move(uri))); }
    // A FileCache in cachePath/tag; ArgumentException "cachePath" for an empty path.
    RemoteZipArchiveDataProviderBuilder& WithFileCache(const std::filesystem::path& cachePath,
                                                       std::chrono::milliseconds expirationTimeout,
                                                       std::optional<std::chrono::milliseconds> compactInterval);
    RemoteZipArchiveDataProviderBuilder& WithFileCache(const std::filesystem::path& cachePath);
    // ArgumentNullException "tempDirectory" for an empty path.
    RemoteZipArchiveDataProviderBuilder& WithTempDirectory(std::filesystem::path tempDirectory);
    // ArgumentNullException "dataSource".
    RemoteZipArchiveDataProviderBuilder& WithFallbackDataSource(FallbackDataSource dataSource,
                                                                std::string fallbackPath);
    // ArgumentNullException "deserializer".
    RemoteZipArchiveDataProviderBuilder& WithDataDeserializer(DataDeserializer deserializer);
    // ArgumentNullException "router".
    RemoteZipArchiveDataProviderBuilder& WithRouter(DataRouter router);
    RemoteZipArchiveDataProviderBuilder& WithVersionTag(std::optional<std::string> versionTag);
    RemoteZipArchiveDataProviderBuilder& WithSynchronizationContext(SynchronizationContext* synchronizationContext);
    RemoteZipArchiveDataProviderBuilder& WithAutoSync();
    RemoteZipArchiveDataProviderBuilder& WithZipEntriesCacheEnabled();
    // The clock of durations, time stamps and the cache's expiry (the system clock unless set).
    RemoteZipArchiveDataProviderBuilder& WithClock(std::shared_ptr<IClock> clock);

    // InvalidOperationException "The instance is read-only." on a second call (and for options afterwards);
    // "Data cache is not set." without a file cache.
    std::shared_ptr<RemoteZipArchiveDataProvider> Build();

    const std::string& Tag() const noexcept { return tag_; }
    const std::shared_ptr<Logging::ILogger>& Logger() const noexcept { return options_.Logger; }

private:
    void ThrowIfReadOnly() const;

    std::shared_ptr<Http::IHttpClientFactory> httpClientFactory_;
    std::string tag_;
    std::optional<Http::Uri> uri_;
    std::optional<std::filesystem::path> cachePath_;
    std::chrono::milliseconds expirationTimeout_{0};
    std::optional<std::chrono::milliseconds> compactInterval_;
    std::optional<std::string> fallbackPath_;
    RemoteZipArchiveDataProvider::Options options_;
    bool readOnly_ = false;
};

struct RemoteZipArchiveDataProviderBuilderExtensions {
    // The fallback reads the file of that relative path from the application's shipped files (the engine's
    // streaming assets); a read that fails is FileNotFoundException "Failed to load streaming asset at path
    // <full path>." naming the relative path.
    static RemoteZipArchiveDataProviderBuilder&
    WithStreamingAssetsFallback(RemoteZipArchiveDataProviderBuilder& builder, std::string streamingAssetsPath);
    // The same with the shipped-files folder given.
    static RemoteZipArchiveDataProviderBuilder&
    WithStreamingAssetsFallback(RemoteZipArchiveDataProviderBuilder& builder, std::string streamingAssetsPath,
                                std::string shippedFilesRoot);
    // Utf8JsonDataDeserializer; with expectJsonExtension the router maps a tag to tag + ".json".
    static RemoteZipArchiveDataProviderBuilder& WithJsonDataDeserializer(RemoteZipArchiveDataProviderBuilder& builder,
                                                                         bool expectJsonExtension);
    // Events go to the engine's main thread.
    static RemoteZipArchiveDataProviderBuilder&
    WithEngineSynchronizationContext(RemoteZipArchiveDataProviderBuilder& builder);
};

} // namespace Corvella::Data
