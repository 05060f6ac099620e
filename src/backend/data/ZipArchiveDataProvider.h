#pragma once

// Records out of an open ZIP archive: the entry named by the router (or by the tag) is inflated and handed
// to the deserializer. The provider owns the archive; the archive serves one read at a time, so reads hold
// its lock from the lookup to the end of the inflation. With entry caching, each entry is inflated once and
// its bytes kept until ClearCachedEntries; every read still deserializes anew, so each caller gets a record
// of its own. Entries above the size bound fail with InvalidDataException.
//
// Must be owned by a std::shared_ptr: a read on a worker thread keeps the provider (and its archive) alive
// until it ends, so an owner that drops the provider never cuts a running read short.

#include "backend/data/DataArchiveLimits.h"
#include "backend/data/DataDeserializer.h"
#include "backend/data/IDataProvider.h"
#include "backend/files/ZipArchiveReader.h"
#include "framework/common/Disposable.h"
#include "framework/logging/ILogger.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Corvella::Data {

class ZipArchiveDataProvider final : public Disposable,
                                     public IDataProvider,
                                     public std::enable_shared_from_this<ZipArchiveDataProvider> {
public:
    // ArgumentNullException "zipArchive", "logger" or "deserializer"; the router may be empty.
    ZipArchiveDataProvider(std::unique_ptr<ZipArchiveReader> zipArchive, std::shared_ptr<Logging::ILogger> logger,
                           DataDeserializer deserializer, DataRouter router, bool cacheEntries, bool synchronousMode,
                           std::int64_t maxEntryBytes = DataArchiveLimits::MaxEntryBytes);
    ~ZipArchiveDataProvider() override;

    using IDataProvider::GetDataAsync;
    // ObjectDisposedException once disposed; ArgumentException "tag" for an empty tag; a missing entry is
    // FileNotFoundException "ZIP entry for tag <tag> not found" naming the path. A token cancelled before the
    // read starts cancels it; later it is not observed.
    Task<std::any> GetDataAsync(std::string tag, const DataType& dataType,
                                CancellationToken cancellationToken) override;

    // Drops the cached entry bytes; the next read inflates again.
    void ClearCachedEntries();
    // Cached entries (for diagnostics).
    std::size_t CachedEntryCount() const;
    // Times the archive itself was read (for diagnostics).
    std::int64_t ArchiveReadCount() const noexcept { return archiveReads_.load(); }

    void Dispose() override { Disposable::Dispose(); }

protected:
    void Dispose(bool disposing) override;

private:
    std::any Read(const std::string& tag, const DataType& dataType);
    std::any FromBytes(const std::shared_ptr<const DataBytes>& bytes, const DataType& dataType) const;
    std::shared_ptr<const DataBytes> TryGetCached(const std::string& tag) const;

    std::shared_ptr<Logging::ILogger> logger_;
    DataDeserializer deserializer_;
    DataRouter router_;
    bool cacheEntries_;
    bool synchronousMode_;
    std::int64_t maxEntryBytes_;

    std::mutex archiveMutex_;
    std::unique_ptr<ZipArchiveReader> zipArchive_;
    std::atomic<std::int64_t> archiveReads_{0};
    std::atomic<bool> disposed_{false};

    mutable std::mutex cacheMutex_;
    std::unordered_map<std::string, std::shared_ptr<const DataBytes>> loadedEntries_;
};

} // namespace Corvella::Data
