/*
 * Stores files under checked keys in one folder and deletes stale ones. Lookups, writes and
 * removals turn the key into a path through FileOf, so the key check comes before the file system
 * is touched. A write also starts a background pass once the interval has elapsed; compactLock_
 * admits one pass at a time, and CompactCache gives it back at the end. DeleteFile logs failures
 * instead of throwing, so one file that cannot be deleted does not stop a pass.
 */
#include "backend/data/FileCache.h"

#include "backend/data/FileCacheExtensions.h"
#include "backend/data/RemoteDataLog.h"
#include "backend/files/CacheFileName.h"
#include "framework/app/ScopedMethodTimer.h"
#include "framework/app/TickCounter.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/LoggerExtensions.h"
#include "platform/files/DurableFiles.h"

#include <sys/stat.h>

#include <system_error>

namespace Corvella::Data {

namespace fs = std::filesystem;

namespace {

std::shared_ptr<IClock> OrSystemClock(std::shared_ptr<IClock> clock) {
    return clock ? std::move(clock) : std::static_pointer_cast<IClock>(SystemClock::Shared());
}

void CheckKey(std::string_view key) {
    if (key.empty()) {
        throw ArgumentException("The value cannot be an empty string.", "key");
    }
    if (!CacheFileName::IsSafeKey(key)) {
        throw ArgumentException("Invalid key.", "key");
    }
}

} // namespace

// Members are initialized in declaration order, so clock_ is ready when createTime_ reads it.
// createTime_ later separates temporary files of earlier runs from those of this one.
FileCache::FileCache(std::shared_ptr<Logging::ILogger> logger, fs::path cacheDirectory, std::shared_ptr<IClock> clock)
    : logger_(std::move(logger)), cacheDirectory_(std::move(cacheDirectory)), clock_(OrSystemClock(std::move(clock))),
      createTime_(clock_->UtcNow()) {
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    if (cacheDirectory_.empty()) {
        throw ArgumentNullException("cacheDirectory");
    }
}

FileCache::FileCache(std::shared_ptr<Logging::ILogger> logger, fs::path cacheDirectory,
                     std::chrono::milliseconds expirationTimeout,
                     std::optional<std::chrono::milliseconds> compactInterval, std::shared_ptr<IClock> clock)
    : FileCache(std::move(logger), std::move(cacheDirectory), std::move(clock)) {
    if (expirationTimeout <= std::chrono::milliseconds::zero()) {
        throw ArgumentOutOfRangeException("expirationTimeout");
    }
    expirationTimeout_ = expirationTimeout;
    // Without an interval compactIntervalMs_ stays -1, which turns automatic passes off. The value
    // is held in 32 bits, so an interval may be at most 2,147,483,647 ms, about 24.8 days.
    if (compactInterval) {
        compactIntervalMs_ = static_cast<std::int32_t>(compactInterval->count());
        // The first write after construction compacts at once.
        lastCompactTs_.store(TickCounter::Elapsed(TickCounter::Now(*clock_), compactIntervalMs_));
    }
}

bool FileCache::TryGetKeyForString(std::string_view str, std::string& key) {
    return CacheFileName::TryGetKeyForString(str, key);
}

std::string FileCache::GetKeyForString(std::string_view str) {
    if (str.empty()) {
        throw ArgumentException("The value cannot be an empty string.", "str");
    }
    std::string key;
    if (!TryGetKeyForString(str, key)) {
        throw ArgumentException("Invalid key.", "key");
    }
    return key;
}

fs::path FileCache::FileOf(std::string_view key) const {
    CheckKey(key);
    return cacheDirectory_ / fs::path(std::string(key));
}

bool FileCache::TryGetFile(std::string_view key, fs::path& file) {
    const fs::path candidate = FileOf(key);
    std::error_code error;
    if (!fs::is_regular_file(candidate, error)) {
        file.clear();
        return false;
    }
    // OnTouch does nothing in this class, so the age of a file is the access time the file system
    // itself records.
    OnTouch(candidate);
    file = candidate;
    return true;
}

fs::path FileCache::Set(std::string_view key, const fs::path& src, bool move) {
    if (src.empty()) {
        throw ArgumentNullException("src");
    }
    const fs::path destination = FileOf(key);
    std::error_code error;
    fs::create_directories(cacheDirectory_, error);
    if (error) {
        throw IOException("Could not create the cache folder '" + cacheDirectory_.string() + "': " + error.message());
    }
    if (move) {
        DurableFiles::Move(src, destination);
    } else {
        DurableFiles::Copy(src, destination);
    }
    OnWrite(destination);
    CompactIfRequired();
    return destination;
}

void FileCache::Remove(std::string_view key) {
    // An invalid key still throws to the caller, because FileOf runs before DeleteFile's try
    // block.
    DeleteFile(FileOf(key));
}

void FileCache::DeleteFile(const fs::path& file) {
    try {
        // The hook runs while the file is still in place; if it throws, the file stays and the
        // failure is logged like a failed removal.
        OnDelete(file);
        std::error_code error;
        fs::remove(file, error);
        if (error && error != std::errc::no_such_file_or_directory) {
            throw IOException("Could not delete the file '" + file.string() + "': " + error.message());
        }
    } catch (...) {
        RemoteDataLog::LogDeleteFailed(*logger_, file.filename().string(), std::current_exception());
    }
}

void FileCache::CompactIfRequired() {
    if (compactIntervalMs_ < 0) {
        return;
    }
    if (TickCounter::Elapsed(TickCounter::Now(*clock_), lastCompactTs_.load()) >= compactIntervalMs_) {
        Forget(CompactAsync());
    }
}

Task<> FileCache::CompactAsync(CancellationToken cancellationToken) {
    if (expirationTimeout_ <= std::chrono::milliseconds::zero()) {
        throw InvalidOperationException("Compact timeout is not set.");
    }
    return CompactAsync(GetDeletePredicate(expirationTimeout_), std::move(cancellationToken));
}

Task<> FileCache::CompactAsync(DeletePredicate deletePredicate, CancellationToken cancellationToken) {
    if (!deletePredicate) {
        throw ArgumentNullException("deletePredicate");
    }
    std::int32_t idle = 0;
    // Swapping 0 for 1 atomically lets one caller start a pass; a caller that loses gets a
    // completed task, which does not wait for the running pass.
    if (!compactLock_.compare_exchange_strong(idle, 1)) {
        return Task<>::CompletedTask();
    }
    std::shared_ptr<FileCache> self;
    try {
        self = shared_from_this();
    } catch (...) {
        // shared_from_this throws when no shared_ptr owns the cache; the lock must be released
        // here, or no later pass could start.
        compactLock_.store(0);
        throw;
    }
    auto pass = [self, predicate = std::move(deletePredicate), token = std::move(cancellationToken)] {
        self->CompactCache(predicate, token);
    };
    // The token goes to the pass and not to Run, so a cancelled token still lets the pass begin
    // and release the lock.
    return Task<>::Run(std::move(pass));
}

FileCache::DeletePredicate FileCache::GetDeletePredicate(std::chrono::milliseconds expirationTimeout) const {
    // The time is taken once, so all files in a pass are measured against the same moment. With a
    // 72-hour timeout, a file last accessed 73 hours earlier is deleted and one at exactly 72
    // hours stays.
    const UtcTime now = clock_->UtcNow();
    return [now, expirationTimeout](const fs::path& file) { return LastAccessTimeUtc(file) + expirationTimeout < now; };
}

void FileCache::CompactCache(const DeletePredicate& deletePredicate, const CancellationToken& cancellationToken) {
    try {
        ScopedMethodTimer timer(logger_.get(), Logging::LogLevel::Trace, "CompactCache", *clock_);
        std::error_code error;
        if (fs::is_directory(cacheDirectory_, error)) {
            for (fs::directory_iterator it(cacheDirectory_, error), end; !error && it != end; it.increment(error)) {
                if (cancellationToken.IsCancellationRequested()) {
                    break;
                }
                std::error_code typeError;
                // Subfolders, the temporary one among them, are skipped here;
                // CompactTemporaryFiles handles that one by its own rule.
                if (!it->is_regular_file(typeError) || IsReadOnly(it->path())) {
                    continue;
                }
                if (deletePredicate(it->path())) {
                    DeleteFile(it->path());
                }
            }
            OnCompact(cancellationToken);
            CompactTemporaryFiles(cancellationToken);
        }
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception());
    }
    // The time is stored before the lock is released; in the other order a write in between could
    // see a free lock with the old time and start a second pass. Failed and cancelled passes are
    // stamped too.
    lastCompactTs_.store(TickCounter::Now(*clock_));
    compactLock_.store(0);
}

void FileCache::CompactTemporaryFiles(const CancellationToken& cancellationToken) {
    const fs::path temp = FileCacheExtensions::GetTempDirectory(*this);
    std::error_code error;
    if (!fs::is_directory(temp, error)) {
        return;
    }
    for (fs::directory_iterator it(temp, error), end; !error && it != end; it.increment(error)) {
        if (cancellationToken.IsCancellationRequested()) {
            break;
        }
        std::error_code typeError;
        // Files accessed since this cache was made may belong to downloads still under way, so the
        // cutoff is createTime_, not the timeout. For a cache made at 12:00, a file last accessed
        // at 11:59 goes and one at 12:01 stays.
        if (it->is_regular_file(typeError) && LastAccessTimeUtc(it->path()) < createTime_) {
            DeleteFile(it->path());
        }
    }
}

UtcTime FileCache::LastAccessTimeUtc(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        throw IOException("Could not read the times of '" + file.string() + "'.");
    }
    const auto since = std::chrono::seconds(info.st_atim.tv_sec) + std::chrono::nanoseconds(info.st_atim.tv_nsec);
    return UtcTime(std::chrono::duration_cast<UtcTime::duration>(since));
}

bool FileCache::IsReadOnly(const fs::path& file) {
    std::error_code error;
    const auto status = fs::status(file, error);
    // Only the owner's write bit counts, and a file whose status cannot be read is treated as
    // writable.
    return !error && (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

void FileCache::SetReadOnly(const fs::path& file, bool readOnly) {
    std::error_code error;
    if (readOnly) {
        fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove, error);
    } else {
        // Write permission returns to the owner alone: 0664 becomes 0444 when set read-only and
        // 0644 when cleared.
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, error);
    }
    if (error) {
        throw IOException("Could not change the permissions of '" + file.string() + "': " + error.message());
    }
}

// During a pass OnDelete and OnCompact run on the worker thread, so overrides that share state
// with callers must synchronize it.
void FileCache::OnTouch(const fs::path&) {}
void FileCache::OnWrite(const fs::path&) {}
void FileCache::OnDelete(const fs::path&) {}
void FileCache::OnCompact(CancellationToken) {}

} // namespace Corvella::Data
