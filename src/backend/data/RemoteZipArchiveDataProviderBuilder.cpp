/*
 * Collects the settings of a RemoteZipArchiveDataProvider and assembles it once. The option calls
 * store their values straight in options_, or in a separate member where Build still has to
 * combine them with the tag or pick a default. Build locks the builder, moves options_ out,
 * creates the file cache and the HTTP client, fills the gaps and constructs the provider. The
 * extension functions are presets over those options; the streaming assets one supplies a callback
 * that loads a shipped archive into memory when the provider calls it.
 */
#include "backend/data/RemoteZipArchiveDataProviderBuilder.h"

#include "backend/data/DataArchiveLimits.h"
#include "backend/data/FileCache.h"
#include "backend/data/FileCacheExtensions.h"
#include "backend/data/ShippedFileReader.h"
#include "backend/data/Utf8JsonDataDeserializer.h"
#include "backend/files/FileNotFoundException.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/engine/Application.h"

#include <sstream>

namespace Corvella::Data {

namespace {

// Checks the factory inside a function because the delegating constructor needs the logger while
// its argument list is still being evaluated, before any constructor body could test for null.
std::shared_ptr<Logging::ILogger> LoggerOf(const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
                                           const std::string& tag) {
    if (!loggerFactory) {
        throw ArgumentNullException("loggerFactory");
    }
    return loggerFactory->CreateLogger(tag);
}

// Both strings are taken by value so that the coroutine owns them: the read can go on after the
// callback that started it has returned.
Task<std::shared_ptr<std::istream>> ReadShippedArchive(std::string relativePath, std::string root) {
    // With root "assets" and path "Configuration.zip" this gives "assets/Configuration.zip"; an
    // empty root leaves the path as it is.
    const std::string fullPath = root.empty() ? relativePath : root + "/" + relativePath;
    std::string bytes;
    std::exception_ptr failure;
    try {
        Task<std::string> read = ShippedFileReader::ReadAsync(fullPath, DataArchiveLimits::MaxArchiveBytes, {});
        bytes = co_await read.ConfigureAwait(false);
    } catch (...) {
        failure = std::current_exception();
    }
    // Whatever went wrong, an archive above MaxArchiveBytes included, surfaces as the one
    // exception type a FallbackDataSource reports. The message shows the full path, the file name
    // argument keeps the relative one, and the original exception travels along as the cause.
    if (failure) {
        throw FileNotFoundException("Failed to load streaming asset at path " + fullPath + ".", relativePath, failure);
    }
    // The stream owns the bytes, so it stays usable after this coroutine has ended and holds no
    // file open.
    co_return std::make_shared<std::istringstream>(std::move(bytes), std::ios::in | std::ios::binary);
}

} // namespace

RemoteZipArchiveDataProviderBuilder::RemoteZipArchiveDataProviderBuilder(
    std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<Http::IHttpClientFactory> httpClientFactory,
    std::string tag)
    : httpClientFactory_(std::move(httpClientFactory)), tag_(std::move(tag)) {
    if (!logger) {
        throw ArgumentNullException("logger");
    }
    // The parameters httpClientFactory and tag are already moved from at this point, so the checks
    // have to look at the members.
    if (!httpClientFactory_) {
        throw ArgumentNullException("httpClientFactory");
    }
    if (tag_.empty()) {
        throw ArgumentException("The value cannot be an empty string.", "tag");
    }
    options_.Logger = std::move(logger);
}

// The tag is copied into the last argument, not moved: LoggerOf reads it in the same argument
// list, and the order in which arguments are evaluated is not fixed.
RemoteZipArchiveDataProviderBuilder::RemoteZipArchiveDataProviderBuilder(
    const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
    std::shared_ptr<Http::IHttpClientFactory> httpClientFactory, std::string tag)
    : RemoteZipArchiveDataProviderBuilder(LoggerOf(loggerFactory, tag), std::move(httpClientFactory), tag) {}

// Options and Build call this first. Build moves options_ out, so a setting made afterwards could
// no longer reach the provider and is refused instead of being lost silently.
void RemoteZipArchiveDataProviderBuilder::ThrowIfReadOnly() const {
    if (readOnly_) {
        throw InvalidOperationException("The instance is read-only.");
    }
}

RemoteZipArchiveDataProviderBuilder& RemoteZipArchiveDataProviderBuilder::WithDataUri(Http::Uri uri) {
    ThrowIfReadOnly();
    uri_ = std::move(uri);
    return *this;
}

RemoteZipArchiveDataProviderBuilder&
RemoteZipArchiveDataProviderBuilder::WithFileCache(const std::filesystem::path& cachePath,
                                                   std::chrono::milliseconds expirationTimeout,
                                                   std::optional<std::chrono::milliseconds> compactInterval) {
    ThrowIfReadOnly();
    if (cachePath.empty()) {
        throw ArgumentException("The value cannot be an empty string.", "cachePath");
    }
    // Zero is the value by which Build recognizes a cache without a timeout, so it cannot be
    // accepted as a timeout here. The checks come before the assignments, so a rejected call
    // leaves an earlier cache setting untouched.
    if (expirationTimeout <= std::chrono::milliseconds::zero()) {
        throw ArgumentOutOfRangeException("expirationTimeout");
    }
    cachePath_ = cachePath;
    expirationTimeout_ = expirationTimeout;
    compactInterval_ = compactInterval;
    return *this;
}

RemoteZipArchiveDataProviderBuilder&
RemoteZipArchiveDataProviderBuilder::WithFileCache(const std::filesystem::path& cachePath) {
    ThrowIfReadOnly();
    if (cachePath.empty()) {
        throw ArgumentException("The value cannot be an empty string.", "cachePath");
    }
    cachePath_ = cachePath;
    // Undoes the timeout and interval of an earlier three-argument call, so that the last
    // WithFileCache call decides alone.
    expirationTimeout_ = std::chrono::milliseconds::zero();
    compactInterval_.reset();
    return *this;
}

RemoteZipArchiveDataProviderBuilder&
RemoteZipArchiveDataProviderBuilder::WithTempDirectory(std::filesystem::path tempDirectory) {
    ThrowIfReadOnly();
    if (tempDirectory.empty()) {
        throw ArgumentNullException("tempDirectory");
    }
    options_.TempDirectory = std::move(tempDirectory);
    return *this;
}

RemoteZipArchiveDataProviderBuilder&
RemoteZipArchiveDataProviderBuilder::WithFallbackDataSource(FallbackDataSource dataSource, std::string fallbackPath) {
    ThrowIfReadOnly();
    if (!dataSource) {
        throw ArgumentNullException("dataSource");
    }
    options_.Fallback = std::move(dataSource);
    // Kept as an optional apart from options_: an empty path given here counts as set and is
    // passed on as it is, while only a path never given is replaced by the tag's default in Build.
    fallbackPath_ = std::move(fallbackPath);
    return *this;
}

RemoteZipArchiveDataProviderBuilder&
RemoteZipArchiveDataProviderBuilder::WithDataDeserializer(DataDeserializer deserializer) {
    ThrowIfReadOnly();
    if (!deserializer) {
        throw ArgumentNullException("deserializer");
    }
    options_.Deserializer = std::move(deserializer);
    return *this;
}

RemoteZipArchiveDataProviderBuilder& RemoteZipArchiveDataProviderBuilder::WithRouter(DataRouter router) {
    ThrowIfReadOnly();
    if (!router) {
        throw ArgumentNullException("router");
    }
    options_.Router = std::move(router);
    return *this;
}

RemoteZipArchiveDataProviderBuilder&
RemoteZipArchiveDataProviderBuilder::WithVersionTag(std::optional<std::string> versionTag) {
    ThrowIfReadOnly();
    options_.VersionTag = std::move(versionTag);
    return *this;
}

RemoteZipArchiveDataProviderBuilder&
RemoteZipArchiveDataProviderBuilder::WithSynchronizationContext(SynchronizationContext* synchronizationContext) {
    ThrowIfReadOnly();
    // Stored as a plain pointer without ownership, so the context has to outlive the provider that
    // posts to it. Null means that events are raised without posting.
    options_.SyncContext = synchronizationContext;
    return *this;
}

RemoteZipArchiveDataProviderBuilder& RemoteZipArchiveDataProviderBuilder::WithAutoSync() {
    ThrowIfReadOnly();
    options_.AutoSync = true;
    return *this;
}

RemoteZipArchiveDataProviderBuilder& RemoteZipArchiveDataProviderBuilder::WithZipEntriesCacheEnabled() {
    ThrowIfReadOnly();
    options_.CacheZipEntries = true;
    return *this;
}

RemoteZipArchiveDataProviderBuilder& RemoteZipArchiveDataProviderBuilder::WithClock(std::shared_ptr<IClock> clock) {
    ThrowIfReadOnly();
    options_.Clock = std::move(clock);
    return *this;
}

std::shared_ptr<RemoteZipArchiveDataProvider> RemoteZipArchiveDataProviderBuilder::Build() {
    ThrowIfReadOnly();
    // Tested before the builder is locked, so after this failure the caller can still add a file
    // cache and call Build again.
    if (!cachePath_) {
        throw InvalidOperationException("Data cache is not set.");
    }
    // Set before anything is moved or created. If a later step throws, the builder stays locked,
    // because its options are already gone.
    readOnly_ = true;
    RemoteZipArchiveDataProvider::Options options = std::move(options_);
    // Each tag gets its own folder: cache path "data" and tag "Configuration" give
    // "data/Configuration", with the index at "data/Configuration/.index". Providers of different
    // tags can therefore share one cache path without overwriting each other's index.
    const std::filesystem::path cacheDirectory = *cachePath_ / tag_;
    if (expirationTimeout_ > std::chrono::milliseconds::zero()) {
        options.FileCache = std::make_shared<FileCache>(options.Logger, cacheDirectory, expirationTimeout_,
                                                        compactInterval_, options.Clock);
    } else {
        options.FileCache = std::make_shared<FileCache>(options.Logger, cacheDirectory, options.Clock);
    }
    options.HttpClient = httpClientFactory_->CreateClient(tag_);
    options.DataUri = uri_ ? *uri_ : Http::Uri(tag_ + ".zip");
    options.FallbackDataPath = fallbackPath_ ? *fallbackPath_ : tag_ + ".zip";
    // Gives the provider something callable in place of an empty function, so reading without a
    // configured deserializer fails with a clear message. An unset router, by contrast, is passed
    // on empty.
    if (!options.Deserializer) {
        options.Deserializer = DataDeserializers::NotSupported();
    }
    // Has to follow the creation of the file cache, since the default folder is derived from it.
    if (options.TempDirectory.empty()) {
        options.TempDirectory = FileCacheExtensions::GetTempDirectory(*options.FileCache);
    }
    options.IndexFile = cacheDirectory / ".index";
    return std::make_shared<RemoteZipArchiveDataProvider>(std::move(options));
}

RemoteZipArchiveDataProviderBuilder&
RemoteZipArchiveDataProviderBuilderExtensions::WithStreamingAssetsFallback(RemoteZipArchiveDataProviderBuilder& builder,
                                                                           std::string streamingAssetsPath) {
    // The streaming assets path is asked for at each read, not when the option is set. The
    // overload below fixes its folder at the time of the call instead.
    FallbackDataSource source = [](std::string path) {
        return ReadShippedArchive(std::move(path), Engine::Application::StreamingAssetsPath());
    };
    return builder.WithFallbackDataSource(std::move(source), std::move(streamingAssetsPath));
}

RemoteZipArchiveDataProviderBuilder& RemoteZipArchiveDataProviderBuilderExtensions::WithStreamingAssetsFallback(
    RemoteZipArchiveDataProviderBuilder& builder, std::string streamingAssetsPath, std::string shippedFilesRoot) {
    // The callback keeps its own copy of the folder and hands a fresh one to each read, so it can
    // be called more than once.
    FallbackDataSource source = [root = std::move(shippedFilesRoot)](std::string path) {
        return ReadShippedArchive(std::move(path), root);
    };
    return builder.WithFallbackDataSource(std::move(source), std::move(streamingAssetsPath));
}

RemoteZipArchiveDataProviderBuilder&
RemoteZipArchiveDataProviderBuilderExtensions::WithJsonDataDeserializer(RemoteZipArchiveDataProviderBuilder& builder,
                                                                        bool expectJsonExtension) {
    DataDeserializer deserializer = [](std::istream& stream, const DataType& type) {
        return Utf8JsonDataDeserializer::Deserialize(stream, type);
    };
    builder.WithDataDeserializer(std::move(deserializer));
    // Tag "Levels" is then looked up as "Levels.json". Without the flag the router is left alone,
    // so one set earlier through WithRouter stays in force; with it, that router is replaced.
    if (expectJsonExtension) {
        builder.WithRouter([](const std::string& tag) -> std::optional<std::string> { return tag + ".json"; });
    }
    return builder;
}

RemoteZipArchiveDataProviderBuilder& RemoteZipArchiveDataProviderBuilderExtensions::WithEngineSynchronizationContext(
    RemoteZipArchiveDataProviderBuilder& builder) {
    // The context is fetched now and not in Build, so the events use whatever the engine reports
    // at the time of this call.
    return builder.WithSynchronizationContext(SyncContextUtility::EngineSynchronizationContext());
}

} // namespace Corvella::Data
