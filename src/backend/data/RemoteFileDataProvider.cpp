/*
 * Gives out remote files by tag through a local file cache. A tag is routed to an address and the
 * address to a cache key; a read tries the cache, downloads on a miss and then reads the cache
 * again, so data reaches callers from the cached file. Callers that ask for a tag already on its
 * way share one download through dataRequests_, guarded by requestsMutex_. The provider must be
 * owned by a std::shared_ptr, since reads and downloads hold it while they run. The builder
 * collects the settings and can build once.
 */
#include "backend/data/RemoteFileDataProvider.h"

#include "backend/data/FileCache.h"
#include "backend/data/FileCacheExtensions.h"
#include "backend/data/RemoteDataLog.h"
#include "backend/http/HttpClientExtensions.h"
#include "framework/common/StreamUtility.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskExtensions.h"
#include "framework/core/TaskUtilities.h"

#include <fstream>

namespace Corvella::Data {

namespace fs = std::filesystem;

RemoteFileDataProvider::RemoteFileDataProvider(std::shared_ptr<Logging::ILogger> logger,
                                               std::shared_ptr<Http::HttpClient> httpClient,
                                               std::shared_ptr<IFileCache> fileCache,
                                               Http::HttpRequestPriority requestPriority, fs::path tempDirectory,
                                               DataDeserializer deserializer, DataRouter router)
    : logger_(std::move(logger)), httpClient_(std::move(httpClient)), fileCache_(std::move(fileCache)),
      requestPriority_(requestPriority), tempDirectory_(std::move(tempDirectory)),
      deserializer_(std::move(deserializer)), router_(std::move(router)) {
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    if (!httpClient_) {
        throw ArgumentNullException("httpClient");
    }
    if (!fileCache_) {
        throw InvalidOperationException("Data cache is not set.");
    }
    if (!deserializer_) {
        // Byte reads do not reach the deserializer, so a provider without one can still answer
        // them.
        deserializer_ = DataDeserializers::NotSupported();
    }
}

RemoteFileDataProvider::~RemoteFileDataProvider() {
    try {
        Dispose(true);
    } catch (...) {
    }
}

void RemoteFileDataProvider::Dispose(bool disposing) {
    // The destructor comes here too after an explicit Dispose; the client is then left alone.
    if (IsDisposed()) {
        return;
    }
    httpClient_->Dispose();
    Disposable::Dispose(disposing);
}

std::string RemoteFileDataProvider::AddressOf(const std::string& tag) const {
    return DataDeserializers::Route(router_, tag);
}

std::size_t RemoteFileDataProvider::PendingDownloadCount() const {
    std::lock_guard lock(requestsMutex_);
    return dataRequests_.size();
}

Task<> RemoteFileDataProvider::FetchDataAsync(std::string tag) {
    if (tag.empty()) {
        throw ArgumentException("The value cannot be an empty string.", "tag");
    }
    const std::string address = AddressOf(tag);
    std::string key;
    if (!FileCache::TryGetKeyForString(address, key)) {
        throw InvalidOperationException("Invalid data key.");
    }
    try {
        if (FileCacheExtensions::Contains(*fileCache_, key)) {
            return Task<>::CompletedTask();
        }
    } catch (const IOException&) {
        // An unreadable cache counts as a miss: the error is logged and the download goes on.
        RemoteDataLog::LogCacheReadError(*logger_, std::current_exception(), "FetchDataAsync");
    }
    return GetSharedDownload(tag, RequestContext{address, requestPriority_, key, std::nullopt});
}

// Asks the cache only, without a download. False can mean a tag without a valid key, a file not
// cached yet or a logged read error.
bool RemoteFileDataProvider::TryGetFile(const std::string& tag, fs::path& file) {
    if (tag.empty()) {
        throw ArgumentException("The value cannot be an empty string.", "tag");
    }
    std::string key;
    if (!FileCache::TryGetKeyForString(AddressOf(tag), key)) {
        return false;
    }
    try {
        return fileCache_->TryGetFile(key, file);
    } catch (const IOException&) {
        RemoteDataLog::LogCacheReadError(*logger_, std::current_exception(), "TryGetFile");
        return false;
    }
}

Task<std::any> RemoteFileDataProvider::GetDataAsync(std::string tag, const DataType& dataType,
                                                    CancellationToken cancellationToken) {
    const std::string address = AddressOf(tag);
    std::string key;
    if (tag.empty() || !FileCache::TryGetKeyForString(address, key)) {
        throw ArgumentException("Invalid data key '" + address + "' (" + tag + ").", "tag");
    }
    // The type goes in by address, so the object must live until the task ends. The strings are
    // passed by value, because those of this call are gone once it returns.
    return GetDataCoreAsync(shared_from_this(), std::move(tag), address, std::move(key), &dataType,
                            std::move(cancellationToken));
}

Task<std::any> RemoteFileDataProvider::GetDataCoreAsync(std::shared_ptr<RemoteFileDataProvider> self, std::string tag,
                                                        std::string address, std::string key, const DataType* dataType,
                                                        CancellationToken token) {
    if (auto cached = self->TryGetCachedData(key, tag, *dataType)) {
        co_return std::move(*cached);
    }
    // Not the configured priority: someone waits for this one.
    Task<> download =
        self->GetSharedDownload(tag, RequestContext{address, Http::HttpRequestPriority::Normal, key, std::nullopt});
    // The token ends this caller's wait; it is not passed to the download, which other callers may
    // share.
    Task<> wait = TaskExtensions::WithCancellation(download, token);
    co_await wait;
    // A miss now means the file was stored but can't be found or read any more, and ends the read
    // instead of starting a second download.
    if (auto cached = self->TryGetCachedData(key, tag, *dataType)) {
        co_return std::move(*cached);
    }
    throw InvalidDataException("No data in cache at " + key + " (" + tag + ").");
}

Task<> RemoteFileDataProvider::GetSharedDownload(const std::string& tag, RequestContext context) {
    auto completion = std::make_shared<TaskCompletionSource<bool>>(TaskCreationOptions::RunContinuationsAsynchronously);
    {
        std::lock_guard lock(requestsMutex_);
        // The first request for a tag decides the priority; later ones only join, whatever their
        // context says.
        if (const auto found = dataRequests_.find(tag); found != dataRequests_.end()) {
            return found->second;
        }
        // Entered before the download starts, in the same lock as the search, so two callers can't
        // both start one and the erase at the end finds the entry.
        dataRequests_.emplace(tag, Task<>(completion->Task()));
    }
    // No captures: the lambda object dies when this method returns, while the coroutine may still
    // run. Parameters are kept in the coroutine frame.
    auto run = [](std::shared_ptr<RemoteFileDataProvider> self, std::string key, RequestContext request,
                  std::shared_ptr<TaskCompletionSource<bool>> done) -> Task<> {
        std::exception_ptr failure;
        try {
            Task<> download = DownloadAsync(self, key, std::move(request));
            co_await download.ConfigureAwait(false);
        } catch (...) {
            // Kept instead of rethrown, since the entry must be erased after a failure as well and
            // nobody awaits this task.
            failure = std::current_exception();
        }
        {
            // Gone before the waiters resume, so that a failed download is retried by the next request.
            std::lock_guard lock(self->requestsMutex_);
            self->dataRequests_.erase(key);
        }
        // The lock is released by now, so a waiter that resumes can ask for the same tag at once.
        if (failure) {
            done->TrySetException(failure);
        } else {
            done->TrySetResult(true);
        }
    };
    Forget(run(shared_from_this(), tag, std::move(context), completion));
    // Taken from the completion and not from the map, where a quick download may already have
    // erased the entry.
    return Task<>(completion->Task());
}

Task<> RemoteFileDataProvider::DownloadAsync(std::shared_ptr<RemoteFileDataProvider> self, std::string,
                                             RequestContext context) {
    const std::optional<Http::Uri> uri(Http::Uri(context.Url));
    Task<Http::FileDownloadResult> download = Http::HttpClientExtensions::GetFileAsync(
        *self->httpClient_, uri, self->tempDirectory_, context.ETag, context.Priority, {});
    const Http::FileDownloadResult result = co_await download.ConfigureAwait(false);
    // A failed answer throws here, before Set, so nothing is stored for it.
    const fs::path file = result.EnsureFileAndSuccessStatusCode();
    self->fileCache_->Set(context.CacheKey, file, true);
}

// None means a miss; an empty std::any is a hit whose record is null. Exceptions other than
// IOException, such as those of the deserializer, reach the caller.
std::optional<std::any> RemoteFileDataProvider::TryGetCachedData(const std::string& key, const std::string& tag,
                                                                 const DataType& dataType) {
    try {
        fs::path file;
        if (!fileCache_->TryGetFile(key, file)) {
            return std::nullopt;
        }
        RemoteDataLog::LogReadEntry(*logger_, key, tag);
        std::ifstream stream(file, std::ios::binary);
        if (!stream) {
            // Goes to the handler below, which turns it into a logged miss, for example when the
            // file vanished after the lookup.
            throw IOException("Could not open the file '" + file.string() + "'.");
        }
        if (dataType.IsBytes()) {
            return std::any(std::make_shared<DataBytes>(StreamUtility::ReadAllBytes(&stream)));
        }
        return deserializer_(stream, dataType);
    } catch (const IOException&) {
        RemoteDataLog::LogCacheReadError(*logger_, std::current_exception(), "TryGetCachedDataForPath");
        return std::nullopt;
    }
}

// ---- builder ----

RemoteFileDataProviderBuilder::RemoteFileDataProviderBuilder(
    std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<Http::IHttpClientFactory> httpClientFactory,
    std::string tag)
    : logger_(std::move(logger)), httpClientFactory_(std::move(httpClientFactory)), tag_(std::move(tag)) {
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    if (!httpClientFactory_) {
        throw ArgumentNullException("httpClientFactory");
    }
    if (tag_.empty()) {
        throw ArgumentException("The value cannot be an empty string.", "tag");
    }
}

void RemoteFileDataProviderBuilder::ThrowIfReadOnly() const {
    if (readOnly_) {
        throw InvalidOperationException("The instance is read-only.");
    }
}

RemoteFileDataProviderBuilder&
RemoteFileDataProviderBuilder::WithRequestPriority(Http::HttpRequestPriority requestPriority) {
    ThrowIfReadOnly();
    requestPriority_ = requestPriority;
    return *this;
}

RemoteFileDataProviderBuilder& RemoteFileDataProviderBuilder::WithFileCache(const fs::path& cachePath) {
    ThrowIfReadOnly();
    if (cachePath.empty()) {
        throw ArgumentException("The value cannot be an empty string.", "cachePath");
    }
    cachePath_ = cachePath;
    return *this;
}

RemoteFileDataProviderBuilder& RemoteFileDataProviderBuilder::WithTempDirectory(fs::path tempDirectory) {
    ThrowIfReadOnly();
    if (tempDirectory.empty()) {
        throw ArgumentNullException("tempDirectory");
    }
    tempDirectory_ = std::move(tempDirectory);
    return *this;
}

std::shared_ptr<RemoteFileDataProvider> RemoteFileDataProviderBuilder::Build() {
    ThrowIfReadOnly();
    // Checked before the builder becomes read-only, so the caller can still add a cache path and
    // build again.
    if (!cachePath_) {
        throw InvalidOperationException("Data cache is not set.");
    }
    readOnly_ = true;
    // For the cache path "data" and the tag "img" the files go to data/img and, unless a temp
    // folder was set, downloads land in data/img/.tmp.
    auto cache = std::make_shared<FileCache>(logger_, *cachePath_ / tag_);
    // WithTempDirectory refuses an empty path, so empty means not set.
    fs::path temp = tempDirectory_.empty() ? FileCacheExtensions::GetTempDirectory(*cache) : tempDirectory_;
    return std::make_shared<RemoteFileDataProvider>(logger_, httpClientFactory_->CreateClient(tag_), std::move(cache),
                                                    requestPriority_, std::move(temp),
                                                    DataDeserializers::NotSupported(), nullptr);
}

} // namespace Corvella::Data
