#include "backend/data/ZipArchiveDataProvider.h"

#include "backend/data/RemoteDataLog.h"
#include "backend/files/FileNotFoundException.h"

namespace Corvella::Data {

ZipArchiveDataProvider::ZipArchiveDataProvider(std::unique_ptr<ZipArchiveReader> zipArchive,
                                               std::shared_ptr<Logging::ILogger> logger, DataDeserializer deserializer,
                                               DataRouter router, bool cacheEntries, bool synchronousMode,
                                               std::int64_t maxEntryBytes)
    : logger_(std::move(logger)), deserializer_(std::move(deserializer)), router_(std::move(router)),
      cacheEntries_(cacheEntries), synchronousMode_(synchronousMode), maxEntryBytes_(maxEntryBytes),
      zipArchive_(std::move(zipArchive)) {
    if (!zipArchive_) {
        throw ArgumentNullException("zipArchive");
    }
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    if (!deserializer_) {
        throw ArgumentNullException("deserializer");
    }
}

ZipArchiveDataProvider::~ZipArchiveDataProvider() {
    Dispose(true);
}

void ZipArchiveDataProvider::Dispose(bool disposing) {
    if (IsDisposed()) {
        return;
    }
    disposed_.store(true);
    {
        std::lock_guard lock(archiveMutex_);
        zipArchive_.reset();
    }
    ClearCachedEntries();
    Disposable::Dispose(disposing);
}

void ZipArchiveDataProvider::ClearCachedEntries() {
    std::lock_guard lock(cacheMutex_);
    loadedEntries_.clear();
}

std::size_t ZipArchiveDataProvider::CachedEntryCount() const {
    std::lock_guard lock(cacheMutex_);
    return loadedEntries_.size();
}

std::shared_ptr<const DataBytes> ZipArchiveDataProvider::TryGetCached(const std::string& tag) const {
    std::lock_guard lock(cacheMutex_);
    const auto found = loadedEntries_.find(tag);
    return found == loadedEntries_.end() ? nullptr : found->second;
}

std::any ZipArchiveDataProvider::FromBytes(const std::shared_ptr<const DataBytes>& bytes,
                                           const DataType& dataType) const {
    if (dataType.IsBytes()) {
        // Shared with the cache; callers must not change it.
        return std::any(std::const_pointer_cast<DataBytes>(bytes));
    }
    ByteViewStream stream(*bytes);
    return deserializer_(stream, dataType);
}

Task<std::any> ZipArchiveDataProvider::GetDataAsync(std::string tag, const DataType& dataType,
                                                    CancellationToken cancellationToken) {
    if (disposed_.load()) {
        ThrowDisposed();
    }
    if (tag.empty()) {
        throw ArgumentException("The value cannot be an empty string.", "tag");
    }
    if (cacheEntries_) {
        if (auto cached = TryGetCached(tag)) {
            return Task<std::any>::FromResult(FromBytes(cached, dataType));
        }
    }
    if (cancellationToken.IsCancellationRequested()) {
        return Task<std::any>::FromCanceled(cancellationToken);
    }
    if (synchronousMode_) {
        try {
            return Task<std::any>::FromResult(Read(tag, dataType));
        } catch (...) {
            return Task<std::any>::FromException(std::current_exception());
        }
    }
    auto self = shared_from_this();
    const DataType* type = &dataType;
    auto read = [self, tag = std::move(tag), type] { return self->Read(tag, *type); };
    return Task<std::any>::Run(std::move(read));
}

std::any ZipArchiveDataProvider::Read(const std::string& tag, const DataType& dataType) {
    const std::string path = DataDeserializers::Route(router_, tag);
    RemoteDataLog::LogZipReadEntry(*logger_, path, tag);
    std::shared_ptr<const DataBytes> bytes;
    {
        std::lock_guard lock(archiveMutex_);
        if (!zipArchive_) {
            ThrowDisposed();
        }
        archiveReads_.fetch_add(1);
        auto entry = zipArchive_->TryReadEntry(path, maxEntryBytes_);
        if (!entry) {
            RemoteDataLog::LogZipEntryNotFound(*logger_, path, tag);
            throw FileNotFoundException("ZIP entry for tag " + tag + " not found", path);
        }
        bytes = std::make_shared<const DataBytes>(std::move(*entry));
    }
    if (cacheEntries_) {
        std::lock_guard lock(cacheMutex_);
        // Of two first reads running together, the bytes added first stay.
        bytes = loadedEntries_.try_emplace(tag, bytes).first->second;
    }
    return FromBytes(bytes, dataType);
}

} // namespace Corvella::Data
