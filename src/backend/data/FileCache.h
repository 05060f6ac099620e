#pragma once

// FileCache: downloaded files in one folder (created on the first write), one file per key, removed when they
// were not accessed for longer than the expiration timeout. Keys are file names: TryGetKeyForString makes
// one from any text (CacheFileName), and every key passed in is checked (ArgumentException "Invalid key." for
// a key that is not a plain file name), so nothing a server sends can reach outside the folder.
//
// Compaction (one pass at a time, on a worker thread) deletes every file whose last access time plus the
// timeout is earlier than the pass's start, except read-only files, then the files of the ".tmp" subfolder
// that were last accessed before this cache was made (downloads of earlier runs). With a compaction interval,
// a Set starts a pass when the interval has passed since the last one (at once after construction).
//
//   auto cache = std::make_shared<FileCache>(logger, persistentData / "Configuration", std::chrono::hours{72},
//                                            std::chrono::hours{2}, clock);
//   std::string key = FileCache::GetKeyForString(url);
//   auto stored = cache->Set(key, downloadedFile, /*move*/ true);
//
// Must be owned by a std::shared_ptr: a compaction pass keeps the cache alive until it ends.

#include "backend/data/IFileCache.h"
#include "framework/core/Clock.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Data {

class FileCache : public IFileCache, public std::enable_shared_from_this<FileCache> {
public:
    using DeletePredicate = std::function<bool(const std::filesystem::path& file)>;

    // No expiration timeout, no automatic compaction. ArgumentNullException "logger" / "cacheDirectory".
    FileCache(std::shared_ptr<Logging::ILogger> logger, std::filesystem::path cacheDirectory,
              std::shared_ptr<IClock> clock = nullptr);
    // ArgumentOutOfRangeException "expirationTimeout" unless it is more than zero.
    FileCache(std::shared_ptr<Logging::ILogger> logger, std::filesystem::path cacheDirectory,
              std::chrono::milliseconds expirationTimeout, std::optional<std::chrono::milliseconds> compactInterval,
              std::shared_ptr<IClock> clock = nullptr);
    ~FileCache() override = default;

    // The file name of the text; false when it gives none (see CacheFileName).
    static bool TryGetKeyForString(std::string_view str, std::string& key);
    // ArgumentException "str" for an empty text; ArgumentException "Invalid key." ("key") when it gives none.
    static std::string GetKeyForString(std::string_view str);

    const std::filesystem::path& Directory() const override { return cacheDirectory_; }
    bool TryGetFile(std::string_view key, std::filesystem::path& file) override;
    std::filesystem::path Set(std::string_view key, const std::filesystem::path& src, bool move) override;
    // A missing file is no error; a file that cannot be deleted is logged.
    void Remove(std::string_view key) override;

    // InvalidOperationException "Compact timeout is not set." (thrown at once) without a timeout.
    Task<> CompactAsync(CancellationToken cancellationToken = {});
    // Starts a pass with the predicate unless one is under way (then an already completed task).
    // ArgumentNullException "deletePredicate".
    Task<> CompactAsync(DeletePredicate deletePredicate, CancellationToken cancellationToken = {});
    // True for a file whose last access (UTC) plus the timeout is strictly earlier than the moment the
    // predicate is made.
    DeletePredicate GetDeletePredicate(std::chrono::milliseconds expirationTimeout) const;

    std::chrono::milliseconds ExpirationTimeout() const noexcept { return expirationTimeout_; }
    // Whether a pass is scheduled or running.
    bool IsCompacting() const noexcept { return compactLock_.load() != 0; }

    // The last access time the file system reports, in UTC.
    static UtcTime LastAccessTimeUtc(const std::filesystem::path& file);
    // Whether the file carries no write permission (read-only files survive compaction).
    static bool IsReadOnly(const std::filesystem::path& file);
    static void SetReadOnly(const std::filesystem::path& file, bool readOnly);

protected:
    // Hooks of derived caches; empty here.
    virtual void OnTouch(const std::filesystem::path& file);
    virtual void OnWrite(const std::filesystem::path& file);
    virtual void OnDelete(const std::filesystem::path& file);
    virtual void OnCompact(CancellationToken cancellationToken);

    void DeleteFile(const std::filesystem::path& file);

private:
    std::filesystem::path FileOf(std::string_view key) const;
    void CompactIfRequired();
    void CompactCache(const DeletePredicate& deletePredicate, const CancellationToken& cancellationToken);
    void CompactTemporaryFiles(const CancellationToken& cancellationToken);

    std::shared_ptr<Logging::ILogger> logger_;
    std::filesystem::path cacheDirectory_;
    std::shared_ptr<IClock> clock_;
    UtcTime createTime_;
    std::chrono::milliseconds expirationTimeout_{0};
    std::int32_t compactIntervalMs_ = -1;
    std::atomic<std::int32_t> lastCompactTs_{0};
    std::atomic<std::int32_t> compactLock_{0};
};

} // namespace Corvella::Data
