#pragma once

// RemoteFileDataProvider: single remote files kept in a file cache. A tag names a remote file (its address);
// the file is downloaded once into the cache (unconditionally) and later requests are served from the cache
// without asking the server again. Requests for a tag whose download is under way share that download; a
// failed download is retried by the next request. Build it with RemoteFileDataProviderBuilder.
//
// The cache file name of a tag is its address made safe by CacheFileName (so two addresses that differ only
// in their query share one file).
//
// Must be owned by a std::shared_ptr (the builder makes it so): downloads keep it alive until they end.

#include "backend/data/DataDeserializer.h"
#include "backend/data/IDataProvider.h"
#include "backend/data/IFileCache.h"
#include "backend/http/HttpClient.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/http/HttpRequestMessageWithMetadata.h"
#include "framework/common/Disposable.h"
#include "framework/logging/ILogger.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace Corvella::Data {

class RemoteFileDataProvider final : public Disposable,
                                     public IDataProvider,
                                     public std::enable_shared_from_this<RemoteFileDataProvider> {
public:
    // What a download is made of.
    struct RequestContext {
        std::string Url;
        Http::HttpRequestPriority Priority = Http::HttpRequestPriority::Normal;
        std::string CacheKey;
        // Downloads are unconditional: always none.
        std::optional<std::string> ETag;
    };

    RemoteFileDataProvider(std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<Http::HttpClient> httpClient,
                           std::shared_ptr<IFileCache> fileCache, Http::HttpRequestPriority requestPriority,
                           std::filesystem::path tempDirectory, DataDeserializer deserializer, DataRouter router);
    ~RemoteFileDataProvider() override;

    // Makes sure the file of the tag is in the cache. ArgumentException "tag" for an empty tag;
    // InvalidOperationException "Invalid data key." when the address gives no file name.
    Task<> FetchDataAsync(std::string tag);
    // The cached file of the tag. ArgumentException "tag" for an empty tag.
    bool TryGetFile(const std::string& tag, std::filesystem::path& file);

    using IDataProvider::GetDataAsync;
    // The cached content (downloading it first when needed): the bytes for DataBytes, else the deserializer's
    // record. The token only abandons the wait for a download.
    Task<std::any> GetDataAsync(std::string tag, const DataType& dataType,
                                CancellationToken cancellationToken) override;

    // Downloads under way.
    std::size_t PendingDownloadCount() const;

    void Dispose() override { Disposable::Dispose(); }

protected:
    void Dispose(bool disposing) override;

private:
    static Task<std::any> GetDataCoreAsync(std::shared_ptr<RemoteFileDataProvider> self, std::string tag,
                                           std::string address, std::string key, const DataType* dataType,
                                           CancellationToken token);
    static Task<> DownloadAsync(std::shared_ptr<RemoteFileDataProvider> self, std::string tag, RequestContext context);
    std::string AddressOf(const std::string& tag) const;
    Task<> GetSharedDownload(const std::string& tag, RequestContext context);
    // The cached file's content, or none; I/O errors are logged and give none.
    std::optional<std::any> TryGetCachedData(const std::string& key, const std::string& tag, const DataType& dataType);

    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Http::HttpClient> httpClient_;
    std::shared_ptr<IFileCache> fileCache_;
    Http::HttpRequestPriority requestPriority_;
    std::filesystem::path tempDirectory_;
    DataDeserializer deserializer_;
    DataRouter router_;

    mutable std::mutex requestsMutex_;
    std::unordered_map<std::string, Task<>> dataRequests_;
};

class RemoteFileDataProviderBuilder {
public:
    // ArgumentNullException "logger" / "httpClientFactory"; ArgumentException "tag" for an empty tag.
    RemoteFileDataProviderBuilder(std::shared_ptr<Logging::ILogger> logger,
                                  std::shared_ptr<Http::IHttpClientFactory> httpClientFactory, std::string tag);

    // Normal unless set.
    RemoteFileDataProviderBuilder& WithRequestPriority(Http::HttpRequestPriority requestPriority);
    // A FileCache in cachePath/tag without expiry; ArgumentException "cachePath" for an empty path.
    RemoteFileDataProviderBuilder& WithFileCache(const std::filesystem::path& cachePath);
    // ArgumentNullException "tempDirectory".
    RemoteFileDataProviderBuilder& WithTempDirectory(std::filesystem::path tempDirectory);

    // InvalidOperationException "The instance is read-only." on a second call; "Data cache is not set."
    // without a file cache. Downloads go to the cache's ".tmp" folder unless set; the deserializer fails with
    // "Data deserialization is not supported." (only bytes are served).
    std::shared_ptr<RemoteFileDataProvider> Build();

private:
    void ThrowIfReadOnly() const;

    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Http::IHttpClientFactory> httpClientFactory_;
    std::string tag_;
    Http::HttpRequestPriority requestPriority_ = Http::HttpRequestPriority::Normal;
    std::optional<std::filesystem::path> cachePath_;
    std::filesystem::path tempDirectory_;
    bool readOnly_ = false;
};

} // namespace Corvella::Data
