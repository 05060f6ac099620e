/*
 * Serves data out of one zip archive that is downloaded from a fixed address and kept in a file
 * cache under a key made from its ETag. InitializeAsync has to end first: it opens the archive
 * named by a small index file, or else the fallback source. After that a fetch downloads a newer
 * archive and only records the result, and Sync, called by the user or by the fetch itself, opens
 * that result, updates the index and swaps the reader that GetDataAsync uses. The reader, its
 * description and the last fetch result are shared between threads under stateMutex_.
 */
#include "backend/data/RemoteZipArchiveDataProvider.h"

#include "backend/data/ArchiveIndex.h"
#include "backend/data/DataArchiveLimits.h"
#include "backend/data/FileCache.h"
#include "backend/data/RemoteDataLog.h"
#include "backend/files/CacheFileName.h"
#include "backend/files/FileNotFoundException.h"
#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpRequestException.h"
#include "framework/app/ScopedMethodTimer.h"
#include "framework/core/TaskExtensions.h"
#include "framework/logging/LoggerExtensions.h"
#include "platform/files/DurableFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace Corvella::Data {

namespace fs = std::filesystem;

namespace {

// An index is a few bytes; anything longer than this is not one.
constexpr std::size_t MaxIndexBytes = 64 * 1024;

// A missing or unreadable file throws, while a file that is too long gives a default IndexDto.
// InitializeCoreAsync logs the exceptions and goes on without a tag, so a bad index never stops
// the start.
IndexDto ReadIndexFile(const fs::path& file) {
    std::error_code error;
    if (!fs::exists(file, error)) {
        throw FileNotFoundException("Could not find file '" + file.string() + "'.", file.string());
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw IOException("Could not open the file '" + file.string() + "'.");
    }
    // Room for one byte more than the limit tells a file of exactly 65,536 bytes, which is
    // accepted, from a longer one: that one gives a gcount of 65,537 and is rejected without being
    // read to its end.
    std::vector<std::uint8_t> bytes(MaxIndexBytes + 1);
    stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer ends the read with failbit and eofbit, which is the normal
    // case here; only badbit means that reading failed.
    if (stream.bad()) {
        throw IOException("Could not read the file '" + file.string() + "'.");
    }
    bytes.resize(static_cast<std::size_t>(stream.gcount()));
    if (bytes.size() > MaxIndexBytes) {
        return {};
    }
    return ArchiveIndex::Read(bytes);
}

// Measured on the monotonic clock, so a change of the system time doesn't distort it. The cast
// cuts off fractions: 1.9 ms gives 1.
std::chrono::milliseconds Since(const IClock& clock, MonotonicTime start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock.Monotonic() - start);
}

} // namespace

RemoteZipArchiveDataProvider::RemoteZipArchiveDataProvider(Options options)
    : logger_(std::move(options.Logger)), httpClient_(std::move(options.HttpClient)), uri_(std::move(options.DataUri)),
      tempDirectory_(std::move(options.TempDirectory)), fileCache_(std::move(options.FileCache)),
      indexFile_(std::move(options.IndexFile)), fallbackDelegate_(std::move(options.Fallback)),
      fallbackDataPath_(std::move(options.FallbackDataPath)), versionTag_(std::move(options.VersionTag)),
      syncContext_(options.SyncContext), deserializer_(std::move(options.Deserializer)),
      router_(std::move(options.Router)), cacheZipEntries_(options.CacheZipEntries), autoSync_(options.AutoSync),
      clock_(options.Clock ? std::move(options.Clock) : std::static_pointer_cast<IClock>(SystemClock::Shared())) {
    // The checks look at the members because the options have already been moved from at this
    // point.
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
        throw ArgumentNullException("deserializer");
    }
}

// The running initialize and fetch coroutines hold a shared_ptr to this object, so this runs only
// after they have ended. Exceptions are swallowed because one that left a destructor would end the
// process.
RemoteZipArchiveDataProvider::~RemoteZipArchiveDataProvider() {
    try {
        Dispose(true);
    } catch (...) {
    }
}

// The exchange lets only the first call through, so an explicit Dispose followed by the destructor
// does the work once.
void RemoteZipArchiveDataProvider::Dispose(bool disposing) {
    if (disposed_.exchange(true)) {
        return;
    }
    // Cancelled before anything is torn down: initialization, fetches and reads all run on this
    // token or on one linked to it.
    disposeCts_.Cancel();
    std::shared_ptr<ZipArchiveDataProvider> provider;
    {
        // The provider is only taken out under the lock and disposed after it, so stateMutex_
        // isn't held while the provider's own code runs.
        std::lock_guard lock(stateMutex_);
        provider = std::exchange(dataProvider_, nullptr);
    }
    if (provider) {
        provider->Dispose();
    }
    httpClient_->Dispose();
    Disposable::Dispose(disposing);
}

// Disposal is tested first, so a provider disposed before it was initialized reports the disposal.
// Passing this check doesn't mean that there is data: initialization also counts as done when no
// archive was found.
void RemoteZipArchiveDataProvider::ThrowIfNotReady() const {
    if (disposed_.load()) {
        ThrowDisposed();
    }
    if (!initialized_.load()) {
        throw InvalidOperationException("The data provider is not initialized.");
    }
}

std::optional<DataRequestResult> RemoteZipArchiveDataProvider::DataInfo() const {
    std::lock_guard lock(stateMutex_);
    return dataInfo_;
}

std::optional<FetchRequestResult> RemoteZipArchiveDataProvider::FetchResult() const {
    std::lock_guard lock(stateMutex_);
    return fetchResult_;
}

std::shared_ptr<ZipArchiveDataProvider> RemoteZipArchiveDataProvider::CurrentDataProvider() const {
    std::lock_guard lock(stateMutex_);
    return dataProvider_;
}

// The version tag is part of the name, so a changed version tag no longer finds archives stored
// under the old one. With the tag abc and the version tag 7 the key is made from "abc7.zip". An
// empty tag, or a name that CacheFileName refuses, gives none, and such an archive is never
// cached.
std::optional<std::string> RemoteZipArchiveDataProvider::GetKeyForEtag(const std::string& eTag) const {
    std::string key;
    if (eTag.empty() || !CacheFileName::TryGetKeyForString(eTag + versionTag_.value_or("") + ".zip", key)) {
        return std::nullopt;
    }
    return key;
}

// ---- initialization ----

Task<> RemoteZipArchiveDataProvider::InitializeAsync(CancellationToken) {
    // The caller's token is ignored; only disposal stops the initialization.
    if (disposed_.load()) {
        ThrowDisposed();
    }
    // The flag is set before the work starts and never reset, so a second call throws even while
    // the first is running or after it found no data.
    if (initializeCalled_.exchange(true)) {
        throw InvalidOperationException("InitializeAsync has already been called.");
    }
    return InitializeCoreAsync(shared_from_this());
}

// Static with self passed by value: the coroutine frame then owns a reference and the object
// outlives each suspension. Failures to load are logged and not thrown, so the task also succeeds
// when there is no data.
Task<> RemoteZipArchiveDataProvider::InitializeCoreAsync(std::shared_ptr<RemoteZipArchiveDataProvider> self) {
    ScopedMethodTimer timer(self->logger_.get(), Logging::LogLevel::Information, "InitializeAsync", *self->clock_);
    const MonotonicTime start = self->clock_->Monotonic();
    const CancellationToken token = self->disposeCts_.Token();
    auto& logger = *self->logger_;

    std::optional<std::string> eTag;
    try {
        const fs::path indexFile = self->indexFile_;
        auto read = [indexFile] { return ReadIndexFile(indexFile); };
        Task<IndexDto> readIndex = Task<IndexDto>::Run(read, token);
        const IndexDto index = co_await readIndex.ConfigureAwait(false);
        eTag = index.ETag;
    } catch (const OperationCanceledException&) {
        // A cancellation that didn't come from disposal is handled like any other read error: it
        // is logged and the fallback is tried.
        if (token.IsCancellationRequested()) {
            RemoteDataLog::LogInitializeCancelledDisposed(logger);
            co_return;
        }
        LoggerExtensions::LogException(logger, std::current_exception());
    } catch (const IOException&) {
        RemoteDataLog::LogCacheReadError(logger, std::current_exception(), "InitializeAsync");
    } catch (...) {
        LoggerExtensions::LogException(logger, std::current_exception());
    }

    DataSourceTypes source = DataSourceTypes::Cache;
    // Each way the index can fail leaves eTag empty, and an empty tag gives no archive here, so
    // all of them lead to the fallback below.
    std::unique_ptr<ZipArchiveReader> archive = self->TryGetCachedZipArchive(eTag);
    if (!archive) {
        // The fallback archive doesn't belong to the tag from the index. If the tag were kept, the
        // next fetch could be answered with NotModified and the fallback would stay in use.
        eTag.reset();
        source = DataSourceTypes::Default;
        if (!self->fallbackDelegate_) {
            RemoteDataLog::LogInitializedNoData(logger);
            // Ready without data: GetDataAsync throws "No data is loaded." but FetchAsync is
            // allowed, which is how the first archive can arrive.
            self->initialized_.store(true);
            co_return;
        }
        RemoteDataLog::LogFallbackRequest(logger);
        try {
            Task<std::shared_ptr<std::istream>> fallback = self->fallbackDelegate_(self->fallbackDataPath_);
            // The delegate gets no token, so disposal can only abandon the wait for it.
            Task<std::shared_ptr<std::istream>> wait = TaskExtensions::WithCancellation(fallback, token);
            const std::shared_ptr<std::istream> stream = co_await wait.ConfigureAwait(false);
            if (!stream) {
                throw InvalidDataException("The fallback data source gave no stream.");
            }
            archive = ZipArchiveReader::Open(*stream, DataArchiveLimits::MaxArchiveBytes);
        } catch (const OperationCanceledException&) {
            if (token.IsCancellationRequested()) {
                RemoteDataLog::LogInitializeCancelledDisposed(logger);
                co_return;
            }
            RemoteDataLog::LogInitializeFailed(logger, std::current_exception());
        } catch (...) {
            RemoteDataLog::LogInitializeFailed(logger, std::current_exception());
        }
        if (!archive) {
            self->initialized_.store(true);
            co_return;
        }
    }
    if (token.IsCancellationRequested()) {
        RemoteDataLog::LogInitializeCancelledDisposed(logger);
        co_return;
    }

    DataRequestResult info;
    info.ETag = eTag;
    info.DataSource = source;
    info.Duration = Since(*self->clock_, start);
    info.Timestamp = self->clock_->UtcNow();
    // The order matters: the archive is in place before initialized_ lets readers through, and
    // Changed is raised last so that its handlers can already read the new data.
    self->Install(std::move(archive), info);
    self->initialized_.store(true);
    RemoteDataLog::LogInitialized(logger, ToString(source), eTag);
    self->RaiseChanged(info);
}

void RemoteZipArchiveDataProvider::Install(std::unique_ptr<ZipArchiveReader> archive, DataRequestResult info) {
    auto provider = std::make_shared<ZipArchiveDataProvider>(std::move(archive), logger_, deserializer_, router_,
                                                             cacheZipEntries_, false);
    // Declared outside the locked block so that the old provider, if this is its last owner, is
    // destroyed after stateMutex_ is released.
    std::shared_ptr<ZipArchiveDataProvider> previous;
    {
        std::lock_guard lock(stateMutex_);
        previous = std::exchange(dataProvider_, std::move(provider));
        dataInfo_ = std::move(info);
    }
    // Reads already running on the previous reader hold it; it is released (and its archive closed) when the
    // last of them ends.
}

// Callers rely on the two kinds of failure: null means the content is no usable archive (empty or
// corrupt), while an IOException means the file couldn't be read.
std::unique_ptr<ZipArchiveReader> RemoteZipArchiveDataProvider::OpenReader(const fs::path& file) const {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw IOException("Could not open the file '" + file.string() + "'.");
    }
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error) {
        throw IOException("Could not read the size of '" + file.string() + "': " + error.message());
    }
    if (size == 0) {
        return nullptr;
    }
    try {
        return ZipArchiveReader::Open(stream, DataArchiveLimits::MaxArchiveBytes);
    } catch (const InvalidDataException&) {
        RemoteDataLog::LogZipCorrupted(*logger_, std::current_exception());
        return nullptr;
    }
}

// Opens the archive only to test it and drops the reader; Sync opens the file again. A file that
// can't be read counts as not an archive, so it isn't put into the cache.
bool RemoteZipArchiveDataProvider::OpensAsArchive(const fs::path& file) const {
    try {
        return OpenReader(file) != nullptr;
    } catch (const IOException&) {
        RemoteDataLog::LogCacheReadError(*logger_, std::current_exception(), "FetchAsync");
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception());
    }
    return false;
}

// Gives null for every failure, after logging errors, so that InitializeCoreAsync has a single
// case to handle.
std::unique_ptr<ZipArchiveReader>
RemoteZipArchiveDataProvider::TryGetCachedZipArchive(const std::optional<std::string>& eTag) const {
    if (!eTag || eTag->empty()) {
        return nullptr;
    }
    RemoteDataLog::LogCacheRequest(*logger_, eTag);
    try {
        const auto key = GetKeyForEtag(*eTag);
        if (!key) {
            RemoteDataLog::LogUnsafeETag(*logger_, eTag);
            return nullptr;
        }
        fs::path file;
        if (!fileCache_->TryGetFile(*key, file)) {
            return nullptr;
        }
        std::unique_ptr<ZipArchiveReader> reader;
        try {
            reader = OpenReader(file);
        } catch (...) {
            // A file that doesn't open is removed from the cache. FetchCoreAsync only asks whether
            // the file is there, so it would otherwise send the tag of a broken archive and accept
            // NotModified for it.
            fileCache_->Remove(*key);
            throw;
        }
        if (!reader) {
            fileCache_->Remove(*key);
        }
        return reader;
    } catch (const IOException&) {
        RemoteDataLog::LogCacheReadError(*logger_, std::current_exception(), "TryGetCachedZipArchive");
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception());
    }
    return nullptr;
}

// Throws when writing fails. Sync depends on that: it removes the replaced archive only after this
// has returned.
void RemoteZipArchiveDataProvider::WriteIndex(const std::optional<std::string>& eTag) const {
    DurableFiles::WriteAllBytes(indexFile_, ArchiveIndex::Write(IndexDto{eTag}));
    // Compaction skips read-only files, so the index is never swept.
    FileCache::SetReadOnly(indexFile_, true);
}

// ---- reads ----

Task<std::any> RemoteZipArchiveDataProvider::GetDataAsync(std::string tag, const DataType& dataType,
                                                          CancellationToken) {
    // Not a coroutine, so these errors are thrown from the call itself and not through the task.
    // The caller's token isn't used; the read ends early only on disposal.
    ThrowIfNotReady();
    const auto provider = CurrentDataProvider();
    if (!provider) {
        throw InvalidOperationException("No data is loaded.");
    }
    return provider->GetDataAsync(std::move(tag), dataType, disposeCts_.Token());
}

void RemoteZipArchiveDataProvider::ClearCachedEntries() {
    if (const auto provider = CurrentDataProvider()) {
        provider->ClearCachedEntries();
    }
}

// ---- fetch ----

Task<FetchRequestResult> RemoteZipArchiveDataProvider::FetchAsync(CancellationToken cancellationToken) {
    // Uses the tag of the archive in use. Without data, or with the fallback archive, there is no
    // tag and the download is unconditional.
    const auto info = DataInfo();
    return FetchAsync(info ? info->ETag : std::nullopt, std::move(cancellationToken));
}

Task<FetchRequestResult> RemoteZipArchiveDataProvider::FetchAsync(std::optional<std::string> eTag,
                                                                  CancellationToken cancellationToken) {
    ThrowIfNotReady();
    return FetchCoreAsync(shared_from_this(), std::move(eTag), std::move(cancellationToken));
}

Task<FetchRequestResult>
RemoteZipArchiveDataProvider::FetchCoreAsync(std::shared_ptr<RemoteZipArchiveDataProvider> self,
                                             std::optional<std::string> eTag, CancellationToken token) {
    ScopedMethodTimer timer(self->logger_.get(), Logging::LogLevel::Information, "FetchAsync", *self->clock_);
    const MonotonicTime start = self->clock_->Monotonic();
    auto& logger = *self->logger_;
    CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource(token, self->disposeCts_.Token());

    std::optional<fs::path> cachedFile;
    // A tag is sent only if its file is in the cache, because NotModified brings no content. If
    // the file of tag a1 has been swept, the tag is dropped and the server sends the whole
    // archive.
    if (eTag && !eTag->empty()) {
        try {
            const auto key = self->GetKeyForEtag(*eTag);
            fs::path file;
            if (key && self->fileCache_->TryGetFile(*key, file)) {
                cachedFile = file;
            } else {
                RemoteDataLog::LogMissingCacheFile(logger, eTag);
                eTag.reset();
            }
        } catch (...) {
            LoggerExtensions::LogException(logger, std::current_exception());
            eTag.reset();
        }
    } else {
        eTag.reset();
    }

    RemoteDataLog::LogFetchRequest(logger, eTag);
    const std::optional<Http::Uri> uri(self->uri_);
    Task<Http::FileDownloadResult> download =
        Http::HttpClientExtensions::GetFileAsync(*self->httpClient_, uri, self->tempDirectory_, eTag, linked.Token());
    const Http::FileDownloadResult response = co_await download.ConfigureAwait(false);

    FetchRequestResult result;
    result.StatusCode = response.StatusCode();
    if (response.IsSuccessStatusCode()) {
        result.File = response.EnsureFileAndSuccessStatusCode();
        result.ETag = response.ETag();
        // Stays true unless the file gets into the cache below. Sync can still load a temporary
        // file, but doesn't name it in the index, so it isn't found at the next start.
        result.IsTempFile = true;
        if (!result.ETag) {
            RemoteDataLog::LogNoETag(logger);
        } else if (const auto key = self->GetKeyForEtag(*result.ETag); !key) {
            RemoteDataLog::LogUnsafeETag(logger, result.ETag);
        } else if (!self->OpensAsArchive(result.File)) {
            // Left where it was downloaded: the cache file under that key may be the archive in use (the same
            // tag answered again, or another tag with the same key), which unchecked bytes must never replace.
        } else {
            try {
                result.File = self->fileCache_->Set(*key, result.File, true);
                result.IsTempFile = false;
            } catch (const IOException&) {
                RemoteDataLog::LogCacheWriteError(logger, std::current_exception(), "FetchAsync");
            } catch (...) {
                LoggerExtensions::LogException(logger, std::current_exception());
            }
        }
    } else if (response.StatusCode() == Http::HttpStatusCodes::NotModified) {
        // cachedFile is set only when a tag was sent, so this catches a server that answers
        // NotModified to an unconditional request.
        if (!cachedFile) {
            throw InvalidOperationException("Server returned NotModified when there is no cached data for the ETag " +
                                            eTag.value_or("") + ".");
        }
        result.File = *cachedFile;
        result.ETag = eTag;
        result.IsTempFile = false;
    } else {
        // Thrown before fetchResult_ is written, so after a failed download Sync still sees the
        // last good result.
        throw Http::HttpRequestException("Download request failed with status code " +
                                             Http::HttpStatusCodes::Name(response.StatusCode()) + ".",
                                         nullptr, response.StatusCode());
    }
    result.Duration = Since(*self->clock_, start);
    result.Timestamp = self->clock_->UtcNow();
    {
        // Stored before the event and before Sync, since Sync takes its input from here. Of two
        // fetches running at once, the one that gets here last counts.
        std::lock_guard lock(self->stateMutex_);
        self->fetchResult_ = result;
    }
    RemoteDataLog::LogFetchCompleted(logger, result.ETag, fs::absolute(result.File).string());
    self->RaiseFetchResultChanged(result);
    if (self->autoSync_) {
        self->Sync();
    }
    co_return result;
}

// ---- sync ----

bool RemoteZipArchiveDataProvider::Sync() {
    ThrowIfNotReady();
    // Held for the whole call, so that two calls can't interleave their index writes, cache
    // removals and installs.
    std::lock_guard syncLock(syncMutex_);
    const auto fetched = FetchResult();
    if (!fetched) {
        return false;
    }
    const auto current = DataInfo();
    const std::optional<std::string> currentTag = current ? current->ETag : std::nullopt;
    // Covers the usual NotModified answer. If a2 is in use and a fetch for the cached a1 gives
    // NotModified, the tags differ and Sync goes back to a1.
    if (fetched->ETag == currentTag) {
        return false;
    }
    const std::optional<std::string> fetchedKey =
        fetched->ETag && !fetched->IsTempFile ? GetKeyForEtag(*fetched->ETag) : std::nullopt;
    const std::optional<std::string> currentKey = currentTag ? GetKeyForEtag(*currentTag) : std::nullopt;

    std::unique_ptr<ZipArchiveReader> archive;
    try {
        archive = OpenReader(fetched->File);
    } catch (const IOException&) {
        RemoteDataLog::LogCacheReadError(*logger_, std::current_exception(), "TryGetCachedZipArchive");
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception());
    }
    if (!archive) {
        // The archive in use stays; the one that failed goes, unless it shares its file with the one in use.
        if (fetchedKey && fetchedKey != currentKey) {
            fileCache_->Remove(*fetchedKey);
        }
        return false;
    }

    // Only an archive that is stored in the cache is named by the index, and the archive it replaces is only
    // removed once the index no longer names it.
    if (fetchedKey) {
        bool indexed = false;
        try {
            WriteIndex(fetched->ETag);
            indexed = true;
        } catch (const IOException&) {
            RemoteDataLog::LogCacheWriteError(*logger_, std::current_exception(), "Sync");
        } catch (...) {
            LoggerExtensions::LogException(*logger_, std::current_exception());
        }
        // If the index couldn't be written, it may still name the old archive, which must then
        // stay for the next start. With equal keys the old file is also the new one. Either way
        // the new archive is installed below.
        if (indexed && currentKey && currentKey != fetchedKey) {
            try {
                fileCache_->Remove(*currentKey);
            } catch (...) {
                // Whatever is left behind is swept by the cache's compaction.
            }
        }
    }

    DataRequestResult info;
    info.ETag = fetched->ETag;
    info.DataSource = DataSourceTypes::Remote;
    info.StatusCode = fetched->StatusCode;
    // Duration and timestamp are those of the download, not of this call.
    info.Duration = fetched->Duration;
    info.Timestamp = fetched->Timestamp;
    Install(std::move(archive), info);
    RemoteDataLog::LogSyncCompleted(*logger_, info.ETag);
    RaiseChanged(info);
    return true;
}

// ---- events ----

void RemoteZipArchiveDataProvider::Post(std::function<void()> raise) {
    // Runs the callback at once when there is no context or the caller is already on it; otherwise
    // it is queued and may run after the caller has returned.
    if (syncContext_ && SynchronizationContext::Current() != syncContext_) {
        syncContext_->Post(std::move(raise));
    } else {
        raise();
    }
}

void RemoteZipArchiveDataProvider::RaiseChanged(const DataRequestResult& info) {
    if (changed_.HandlerCount() == 0) {
        return;
    }
    // The callback may run later, so it owns a reference to the provider and a copy of the
    // arguments instead of the caller's reference.
    auto self = shared_from_this();
    DataChangedEventArgs args{info};
    Post([self, args] {
        // Caught here because a directly run handler would otherwise make Sync or the
        // initialization fail after the archive has already been installed.
        try {
            self->changed_.Raise(*self, args);
        } catch (...) {
            LoggerExtensions::LogException(*self->logger_, std::current_exception(), "Changed");
        }
    });
}

// Works like RaiseChanged. With automatic sync, handlers that run directly are called before the
// fetch's own Sync, so they may still read the previous archive.
void RemoteZipArchiveDataProvider::RaiseFetchResultChanged(const FetchRequestResult& result) {
    if (fetchResultChanged_.HandlerCount() == 0) {
        return;
    }
    auto self = shared_from_this();
    FetchResultChangedEventArgs args{result};
    Post([self, args] {
        try {
            self->fetchResultChanged_.Raise(*self, args);
        } catch (...) {
            LoggerExtensions::LogException(*self->logger_, std::current_exception(), "FetchResultChanged");
        }
    });
}

} // namespace Corvella::Data
