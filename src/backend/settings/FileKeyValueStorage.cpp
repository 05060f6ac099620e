/*
 * Keeps settings in memory and writes the whole set back to one file. Loading merges the file into
 * the map, SetValue marks it changed and may request a flush, and requests made before the write
 * begins share one flush. syncRoot_ guards the changed and damaged flags and allows one write at a
 * time, valuesMutex_ guards the map, and flushMutex_ guards the shared flush. Where locks nest,
 * syncRoot_ is taken first. The asynchronous calls use shared_from_this, so the store must be
 * owned by a shared_ptr.
 */
#include "backend/settings/FileKeyValueStorage.h"

#include "backend/settings/SettingsFile.h"
#include "framework/app/TickCounter.h"
#include "framework/core/TaskExtensions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"
#include "platform/files/DurableFiles.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Corvella {

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadFileBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw IOException("Could not open the file '" + file.string() + "'.");
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // Reaching the end of the file does not set bad(), so only a real read error throws and a
    // partial read is not taken for the whole file.
    if (stream.bad()) {
        throw IOException("Could not read the file '" + file.string() + "'.");
    }
    return bytes;
}

} // namespace

FileKeyValueStorage::FileKeyValueStorage(const fs::path& filePath, KeyComparer comparer,
                                         std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<IClock> clock)
    : FileKeyValueStorage(filePath, 0, comparer, std::move(logger), std::move(clock)) {}

// A negative capacity counts as 0, and a missing logger or clock is replaced by a shared default,
// so neither is null later.
FileKeyValueStorage::FileKeyValueStorage(fs::path file, std::int32_t capacity, KeyComparer comparer,
                                         std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<IClock> clock)
    : file_(std::move(file)),
      logger_(logger ? std::move(logger) : std::static_pointer_cast<Logging::ILogger>(Logging::NullLogger::Instance())),
      clock_(clock ? std::move(clock) : std::static_pointer_cast<IClock>(SystemClock::Shared())),
      values_(static_cast<std::size_t>(capacity > 0 ? capacity : 0), KeyHash(comparer), KeyEqual(comparer)) {
    if (file_.empty()) {
        throw ArgumentNullException("file");
    }
    // The cooldown counts from construction, so the first flush can be delayed too.
    flushTs_.store(TickCounter::Now(*clock_));
}

// Last chance to write pending changes. The write runs synchronously because shared_from_this no
// longer works here, and no exception may leave a destructor.
FileKeyValueStorage::~FileKeyValueStorage() {
    try {
        Dispose(true);
    } catch (...) {
    }
}

fs::path FileKeyValueStorage::CorruptFile() const {
    fs::path corrupt = file_;
    corrupt += ".corrupt";
    return corrupt;
}

Task<> FileKeyValueStorage::InitializeAsync(CancellationToken cancellationToken) {
    // The exchange lets exactly one caller through, even when two race. The other gets a failed
    // task, not a thrown exception.
    if (initializeCalled_.exchange(true)) {
        return Task<>::FromException(
            std::make_exception_ptr(InvalidOperationException("InitializeAsync can be called only once.")));
    }
    auto self = shared_from_this();
    auto run = [](std::shared_ptr<FileKeyValueStorage> store, CancellationToken token) -> Task<> {
        auto load = [store] { store->Load(); };
        bool finished = false;
        try {
            // Cancellation and read errors are logged and end here, so the returned task still
            // succeeds and the store starts with what it has in memory.
            co_await Task<>::Run(load, token).ConfigureAwait(false);
            finished = true;
        } catch (const OperationCanceledException&) {
            store->logger_->LogWarning("Loading '{File}' was cancelled", store->file_.string());
        } catch (...) {
            store->logger_->LogError(std::current_exception(), "Loading '{File}' failed", store->file_.string());
        }
        if (!finished) {
            store->KeepUnreadFile();
        }
        // Set on every outcome, since a flush waits for it in a loop. It comes after
        // KeepUnreadFile so that a waiting flush sees the damaged mark before it writes.
        store->initialized_.store(true);
    };
    return run(std::move(self), std::move(cancellationToken));
}

void FileKeyValueStorage::Load() {
    std::error_code error;
    if (!fs::exists(file_, error)) {
        return;
    }
    const std::vector<std::uint8_t> bytes = ReadFileBytes(file_);
    // Reading and parsing happen before the lock is taken, so other threads are held up only for
    // the merge.
    SettingsFile::Content content = SettingsFile::Read(bytes);
    {
        std::unique_lock lock(valuesMutex_);
        for (auto& [key, value] : content.Pairs) {
            // The first occurrence wins, and so does a value the program set before the load finished.
            values_.try_emplace(std::move(key), std::move(value));
        }
    }
    if (content.Damaged) {
        {
            std::lock_guard lock(syncRoot_);
            damaged_ = true;
        }
        logger_->LogWarning("The settings file '{File}' is damaged; {Count} pairs were read before the damage",
                            file_.string(), static_cast<std::int64_t>(content.Pairs.size()));
    }
}

void FileKeyValueStorage::KeepUnreadFile() {
    // What the file holds is not in memory: the first write would replace it with only the later changes.
    std::error_code error;
    const bool exists = fs::exists(file_, error);
    // Only a file known to be absent is skipped. If the check itself fails, the file is treated as
    // present and unread.
    if (!exists && !error) {
        return;
    }
    {
        std::lock_guard lock(syncRoot_);
        damaged_ = true;
    }
    logger_->LogWarning("The settings file '{File}' was not read; it is moved aside before the first write",
                        file_.string());
}

bool FileKeyValueStorage::TryGetValue(std::string_view key, std::string& value) const {
    std::shared_lock lock(valuesMutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return false;
    }
    value = found->second;
    return true;
}

void FileKeyValueStorage::SetValue(std::string_view key, std::optional<std::string> value) {
    if (disposedFlag_.load()) {
        ThrowDisposed();
    }
    bool changed = false;
    {
        // Same order as in WriteIfChanged, syncRoot_ before valuesMutex_; reversing it in one
        // place could deadlock.
        std::lock_guard lock(syncRoot_);
        std::unique_lock values(valuesMutex_);
        if (value) {
            if (const auto found = values_.find(key); found != values_.end()) {
                found->second = std::move(*value);
            } else {
                values_.emplace(std::string(key), std::move(*value));
            }
            // Set even when the new value equals the old one, whereas removing an absent key
            // leaves the flag alone.
            changed_ = true;
        } else if (const auto found = values_.find(key); found != values_.end()) {
            values_.erase(found);
            changed_ = true;
        }
        // Also true for an earlier change not yet written, so a call that alters nothing can still
        // request a flush after a failed write.
        changed = changed_;
    }
    // A negative cooldown turns automatic flushing off, and 0 flushes without delay.
    if (changed && autoFlushCooldownMs_.load() >= 0) {
        Forget(FlushAsync());
    }
}

std::size_t FileKeyValueStorage::Count() const {
    std::shared_lock lock(valuesMutex_);
    return values_.size();
}

std::vector<std::pair<std::string, std::string>> FileKeyValueStorage::Pairs() const {
    std::shared_lock lock(valuesMutex_);
    return {values_.begin(), values_.end()};
}

// The first request creates the completion source and starts the flush; later ones wait on the
// same source. The token covers only this caller's wait and is not passed to the flush, so
// cancelling does not stop the write for the others.
Task<> FileKeyValueStorage::FlushAsync(CancellationToken cancellationToken) {
    PendingFlush pending;
    bool start = false;
    {
        std::lock_guard lock(flushMutex_);
        if (!flushTcs_) {
            flushTcs_ =
                std::make_shared<TaskCompletionSource<bool>>(TaskCreationOptions::RunContinuationsAsynchronously);
            start = true;
        }
        pending = flushTcs_;
    }
    if (start) {
        // Started outside flushMutex_, because the coroutine runs on this thread until it first
        // suspends and takes that mutex itself in CloseFlush.
        Forget(RunFlushAsync(shared_from_this(), pending));
    }
    return TaskExtensions::WithCancellation(Task<>(pending->Task()), cancellationToken);
}

Task<> FileKeyValueStorage::RunFlushAsync(std::shared_ptr<FileKeyValueStorage> self, PendingFlush pending) {
    bool cancelled = false;
    CancellationToken cancelledBy;
    std::exception_ptr failure;
    try {
        const std::int32_t cooldown = self->autoFlushCooldownMs_.load();
        if (cooldown >= 1) {
            const std::int32_t elapsed = TickCounter::Elapsed(TickCounter::Now(*self->clock_), self->flushTs_.load());
            // With a cooldown of 5000 ms and the last write 1200 ms ago, it waits 3800 ms, and
            // changes made meanwhile go into the same write. A negative elapsed time means no
            // wait.
            if (elapsed >= 0 && elapsed < cooldown) {
                co_await Task<>::Delay(std::chrono::milliseconds(cooldown - elapsed)).ConfigureAwait(false);
            }
        }
        // Writing during a load could replace the file before its pairs are in memory, so a
        // started load is awaited, checked every 100 ms.
        if (self->initializeCalled_.load()) {
            while (!self->initialized_.load()) {
                co_await Task<>::Delay(std::chrono::milliseconds{100}).ConfigureAwait(false);
            }
        }
        // A change made after the write took its content asks for a flush of its own (the automatic flush or
        // the caller's FlushAsync), which starts anew. After a failed write the content stays changed and waits
        // for the next request.
        auto write = [self, pending] { return self->WriteIfChanged(pending.get()); };
        co_await Task<bool>::Run(write).ConfigureAwait(false);
    } catch (const OperationCanceledException& e) {
        failure = std::current_exception();
        cancelledBy = e.CancellationToken();
        cancelled = true;
    } catch (...) {
        failure = std::current_exception();
    }
    // Nobody may join this flush once it completes: a request that came too late for its write starts a flush
    // of its own.
    self->CloseFlush(pending.get());
    if (cancelled) {
        pending->TrySetCanceled(cancelledBy);
    } else if (failure) {
        pending->TrySetException(failure);
    } else {
        // Also reached when there was nothing to write.
        pending->TrySetResult(true);
    }
}

void FileKeyValueStorage::CloseFlush(const TaskCompletionSource<bool>* pending) {
    std::lock_guard lock(flushMutex_);
    // Compared by identity, so a finishing flush cannot clear a newer one that has taken its
    // place.
    if (flushTcs_.get() == pending) {
        flushTcs_ = nullptr;
    }
}

// syncRoot_ is held through the disk write, so SetValue waits for it while TryGetValue can go on
// reading.
bool FileKeyValueStorage::WriteIfChanged(const TaskCompletionSource<bool>* flush) {
    std::lock_guard lock(syncRoot_);
    if (flush != nullptr) {
        // From here on the snapshot below holds every change made so far: a later request must not join.
        CloseFlush(flush);
    }
    if (!changed_) {
        return false;
    }
    // Cleared before the attempt and set again on failure. Nobody sees the value in between,
    // because the lock is held.
    changed_ = false;
    try {
        if (damaged_) {
            // Keep what the damaged file may still hold for a later look; the write then replaces it.
            std::error_code error;
            fs::rename(file_, CorruptFile(), error);
            // A failed rename matters only if the file is still there. With no file there is
            // nothing to keep, and the write goes ahead.
            if (error && fs::exists(file_)) {
                throw IOException("Could not move the damaged settings file '" + file_.string() +
                                  "' aside: " + error.message());
            }
            damaged_ = false;
            logger_->LogWarning("The damaged settings file was moved to '{File}'", CorruptFile().string());
        }
        std::vector<std::pair<std::string, std::string>> pairs;
        {
            // The map is locked just for the copy, not for the slow write.
            std::shared_lock values(valuesMutex_);
            pairs.assign(values_.begin(), values_.end());
        }
        DurableFiles::WriteAllBytes(file_, SettingsFile::Write(pairs));
    } catch (...) {
        changed_ = true;
        logger_->LogError(std::current_exception(), "Writing '{File}' failed; the next flush tries again",
                          file_.string());
        throw;
    }
    // Reached only after a successful write, so a failed one does not restart the cooldown.
    flushTs_.store(TickCounter::Now(*clock_));
    return true;
}

void FileKeyValueStorage::Dispose(bool disposing) {
    if (IsDisposed()) {
        return;
    }
    // Set before the last write so that later SetValue calls are refused. The write skips the
    // cooldown, and a failure does not stop the disposal.
    disposedFlag_.store(true);
    try {
        WriteIfChanged();
    } catch (...) {
        // Logged by the write.
    }
    AsyncDisposable::Dispose(disposing);
}

Task<> FileKeyValueStorage::DisposeAsyncCore() {
    disposedFlag_.store(true);
    // The task owns the store, keeping it alive until the last write has ended.
    auto self = shared_from_this();
    auto write = [self] {
        try {
            self->WriteIfChanged();
        } catch (...) {
            // Logged by the write.
        }
    };
    co_await Task<>::Run(write).ConfigureAwait(false);
}

} // namespace Corvella
