#pragma once

// RemoteZipArchiveDataProvider: records (IDataProvider) out of a ZIP archive that lives on a content server,
// is cached under its entity tag, revalidated with "If-None-Match", and has a built-in fallback copy. It is
// the remote configuration archive (and serves the localization archives the same way). Build it with
// RemoteZipArchiveDataProviderBuilder.
//
// - InitializeAsync opens the archive named by the cache's ".index", else the fallback archive, else none.
// - FetchAsync makes one conditional download: 304 keeps the archive in use; 200 with an entity tag stores the
//   archive in the cache under that tag's file name once it opened where it was downloaded (a download that
//   does not open stays there, so it never replaces a cached archive, the one in use included).
// - Sync switches to the fetched archive once it opened, writes the index to name it, removes the archive it
//   replaces and raises Changed. (WithAutoSync runs it after every fetch.)
//
// What is on disk stays consistent: the index only ever names an archive that is stored and opened, a
// damaged cached archive is removed and the fallback used, and an archive from a server that sent no usable
// entity tag is used for the run only (never cached, and the archive the index names is kept). A server's
// tag becomes a file name only through CacheFileName; it is kept in the index exactly as received.
// An archive that is replaced is released once the reads already running on it have ended.
//
// Events: Changed (the archive in use changed) and FetchResultChanged (a fetch ended), posted to the
// synchronization context when one is set and the raising thread is not on it. A handler that throws is
// logged.
//
// Must be owned by a std::shared_ptr (the builder makes it so): running operations keep it alive.

#include "backend/data/DataDeserializer.h"
#include "backend/data/DataRequestResult.h"
#include "backend/data/FetchRequestResult.h"
#include "backend/data/IDataProvider.h"
#include "backend/data/IFileCache.h"
#include "backend/data/ZipArchiveDataProvider.h"
#include "backend/http/HttpClient.h"
#include "backend/http/Uri.h"
#include "framework/app/IAsyncInitializable.h"
#include "framework/common/Disposable.h"
#include "framework/core/Clock.h"
#include "framework/core/Event.h"
#include "framework/core/SynchronizationContext.h"
#include "framework/logging/ILogger.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Corvella::Data {

// Reads the built-in archive of a relative path; fails with FileNotFoundException when it is not there.
using FallbackDataSource = std::function<Task<std::shared_ptr<std::istream>>(std::string path)>;

class RemoteZipArchiveDataProvider final : public Disposable,
                                           public IAsyncInitializable,
                                           public IDataProvider,
                                           public std::enable_shared_from_this<RemoteZipArchiveDataProvider> {
public:
    static constexpr std::uint8_t CacheIndexSignature = 0x5A;

    // Everything the builder decides.
    struct Options {
        std::shared_ptr<Logging::ILogger> Logger;
        std::shared_ptr<Http::HttpClient> HttpClient;
        Http::Uri DataUri;
        std::filesystem::path TempDirectory;
        std::shared_ptr<IFileCache> FileCache;
        std::filesystem::path IndexFile;
        FallbackDataSource Fallback;
        std::string FallbackDataPath;
        std::optional<std::string> VersionTag;
        SynchronizationContext* SyncContext = nullptr;
        DataDeserializer Deserializer;
        DataRouter Router;
        bool CacheZipEntries = false;
        bool AutoSync = false;
        std::shared_ptr<IClock> Clock;
    };

    using ChangedEvent = Event<const RemoteZipArchiveDataProvider&, const DataChangedEventArgs&>;
    using FetchResultChangedEvent = Event<const RemoteZipArchiveDataProvider&, const FetchResultChangedEventArgs&>;

    explicit RemoteZipArchiveDataProvider(Options options);
    ~RemoteZipArchiveDataProvider() override;

    // Opens the cached or the fallback archive; no failure of the cache, the index or the fallback fails it
    // (each is logged). Disposal cancels it (the caller's token is not observed). A second call fails with
    // InvalidOperationException "InitializeAsync has already been called.".
    Task<> InitializeAsync(CancellationToken cancellationToken) override;

    using IDataProvider::GetDataAsync;
    // InvalidOperationException "The data provider is not initialized." / "No data is loaded."; reads run with
    // the provider's disposal token.
    Task<std::any> GetDataAsync(std::string tag, const DataType& dataType,
                                CancellationToken cancellationToken) override;

    // One conditional download with the entity tag of the archive in use.
    Task<FetchRequestResult> FetchAsync(CancellationToken cancellationToken = {});
    // One conditional download with the given tag ("If-None-Match" when not empty). A status other than 2xx
    // and 304 fails with HttpRequestException "Download request failed with status code <status>."; 304
    // without a cached archive fails with InvalidOperationException.
    Task<FetchRequestResult> FetchAsync(std::optional<std::string> eTag, CancellationToken cancellationToken);

    // Switches to the fetched archive when its tag differs from the one in use and it opens; true then.
    bool Sync();

    // Drops the entry cache of the archive in use.
    void ClearCachedEntries();

    ChangedEvent& Changed() noexcept { return changed_; }
    FetchResultChangedEvent& FetchResultChanged() noexcept { return fetchResultChanged_; }

    bool IsInitialized() const noexcept { return initialized_.load(); }
    std::optional<DataRequestResult> DataInfo() const;
    std::optional<FetchRequestResult> FetchResult() const;
    // The entry reader over the archive in use (none before one is open).
    std::shared_ptr<ZipArchiveDataProvider> CurrentDataProvider() const;
    const std::shared_ptr<IFileCache>& FileCache() const noexcept { return fileCache_; }
    const std::filesystem::path& IndexFile() const noexcept { return indexFile_; }

    // The cache file name of an archive with the tag: tag + version tag + ".zip", made safe by CacheFileName;
    // none when the tag gives no file name.
    std::optional<std::string> GetKeyForEtag(const std::string& eTag) const;

    void Dispose() override { Disposable::Dispose(); }

protected:
    void Dispose(bool disposing) override;

private:
    static Task<> InitializeCoreAsync(std::shared_ptr<RemoteZipArchiveDataProvider> self);
    static Task<FetchRequestResult> FetchCoreAsync(std::shared_ptr<RemoteZipArchiveDataProvider> self,
                                                   std::optional<std::string> eTag, CancellationToken token);

    void ThrowIfNotReady() const;
    std::unique_ptr<ZipArchiveReader> OpenReader(const std::filesystem::path& file) const;
    // Whether the file opens as an archive; why not is logged.
    bool OpensAsArchive(const std::filesystem::path& file) const;
    std::unique_ptr<ZipArchiveReader> TryGetCachedZipArchive(const std::optional<std::string>& eTag) const;
    void WriteIndex(const std::optional<std::string>& eTag) const;
    void Install(std::unique_ptr<ZipArchiveReader> archive, DataRequestResult info);
    void RaiseChanged(const DataRequestResult& info);
    void RaiseFetchResultChanged(const FetchRequestResult& result);
    void Post(std::function<void()> raise);

    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Http::HttpClient> httpClient_;
    Http::Uri uri_;
    std::filesystem::path tempDirectory_;
    std::shared_ptr<IFileCache> fileCache_;
    std::filesystem::path indexFile_;
    FallbackDataSource fallbackDelegate_;
    std::string fallbackDataPath_;
    std::optional<std::string> versionTag_;
    SynchronizationContext* syncContext_;
    CancellationTokenSource disposeCts_;
    DataDeserializer deserializer_;
    DataRouter router_;
    bool cacheZipEntries_;
    bool autoSync_;
    std::shared_ptr<IClock> clock_;

    std::atomic<bool> initializeCalled_{false};
    std::atomic<bool> initialized_{false};
    std::atomic<bool> disposed_{false};

    mutable std::mutex stateMutex_;
    std::optional<FetchRequestResult> fetchResult_;
    std::shared_ptr<ZipArchiveDataProvider> dataProvider_;
    std::optional<DataRequestResult> dataInfo_;
    std::mutex syncMutex_;

    ChangedEvent changed_;
    FetchResultChangedEvent fetchResultChanged_;
};

} // namespace Corvella::Data
