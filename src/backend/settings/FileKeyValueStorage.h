#pragma once

// The settings store over one file ("prefs.bin", see SettingsFile for the bytes). Values live in memory;
// InitializeAsync loads the file once on a worker thread, and every change schedules a write of the whole
// content on a worker thread (the automatic flush), at most once per cooldown. Writes go through a temporary
// file and a rename (DurableFiles), so a crash or a full disk never leaves a truncated file.
//
//   auto prefs = std::make_shared<FileKeyValueStorage>(dataDir / "prefs.bin", KeyComparer::OrdinalIgnoreCase);
//   co_await prefs->InitializeAsync(token);
//   prefs->SetValue("music", "False");          // written shortly after, on a worker thread
//   co_await prefs->DisposeAsync();              // writes a change still pending
//
// Failures never reach the code that changes values: a load that fails keeps what it read; a damaged file, and
// a file that a load did not read to its end (it failed or was cancelled), is moved aside as "<file>.corrupt"
// (logged) before the first write replaces it; a failed write is logged, keeps the content marked as changed
// and is retried by the next flush. A flush request joins a pending flush only until that flush takes the
// content to write; a later one starts a flush of its own.
//
// Must be owned by a std::shared_ptr: flushes that run unobserved keep the store alive until they end.
// Reads and changes may come from any thread.

#include "backend/settings/IKeyValueStorage.h"
#include "backend/settings/KeyComparer.h"
#include "framework/app/IAsyncInitializable.h"
#include "framework/common/AsyncDisposable.h"
#include "framework/core/Clock.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/ILogger.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvella {

class FileKeyValueStorage final : public AsyncDisposable,
                                  public IAsyncInitializable,
                                  public IKeyValueStorage,
                                  public std::enable_shared_from_this<FileKeyValueStorage> {
public:
    static constexpr std::int32_t DefaultConcurrencyLevel = 2;

    // The logger receives load, damage and write failures (none when null); the clock gives the tick counter
    // of the flush cooldown (the system clock when null).
    FileKeyValueStorage(const std::filesystem::path& filePath, KeyComparer comparer,
                        std::shared_ptr<Logging::ILogger> logger = nullptr, std::shared_ptr<IClock> clock = nullptr);
    // ArgumentNullException "file" for an empty path.
    FileKeyValueStorage(std::filesystem::path file, std::int32_t capacity, KeyComparer comparer,
                        std::shared_ptr<Logging::ILogger> logger = nullptr, std::shared_ptr<IClock> clock = nullptr);
    ~FileKeyValueStorage() override;

    using AsyncDisposable::Dispose;

    // Loads the file once; every failure of the load is logged and dropped. A second call gives a task failed
    // with InvalidOperationException "InitializeAsync can be called only once.".
    Task<> InitializeAsync(CancellationToken cancellationToken) override;

    bool TryGetValue(std::string_view key, std::string& value) const override;
    // ObjectDisposedException once disposed.
    void SetValue(std::string_view key, std::optional<std::string> value) override;

    std::size_t Count() const;
    // A copy of the pairs, in no particular order.
    std::vector<std::pair<std::string, std::string>> Pairs() const;

    // Milliseconds between the end of one write and the start of the next automatic one (1 by default);
    // negative turns the automatic flush off, below 1 there is no waiting.
    std::int32_t AutoFlushCooldownMs() const noexcept { return autoFlushCooldownMs_.load(); }
    void SetAutoFlushCooldownMs(std::int32_t value) noexcept { autoFlushCooldownMs_.store(value); }

    // Requests a flush (joining one that is pending) and completes when it has written; its failure fails the
    // task. The token only abandons the wait.
    Task<> FlushAsync(CancellationToken cancellationToken = {});

    const std::filesystem::path& File() const noexcept { return file_; }
    // The place a damaged file is moved to before it is replaced: "<file>.corrupt".
    std::filesystem::path CorruptFile() const;

protected:
    void Dispose(bool disposing) override;
    Task<> DisposeAsyncCore() override;

private:
    using PendingFlush = std::shared_ptr<TaskCompletionSource<bool>>;

    static Task<> RunFlushAsync(std::shared_ptr<FileKeyValueStorage> self, PendingFlush pending);
    void Load();
    // After a load that did not read an existing file to its end (it failed or never ran): the file is moved
    // aside before the first write, as a damaged one is.
    void KeepUnreadFile();
    // Writes the content when it changed; true when the file was written. Failures are logged and thrown.
    // With the flush given, that flush takes no more requests from the moment the content is taken.
    bool WriteIfChanged(const TaskCompletionSource<bool>* flush = nullptr);
    // The flush takes no more requests (when it is still the one requests join).
    void CloseFlush(const TaskCompletionSource<bool>* pending);

    std::filesystem::path file_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IClock> clock_;

    // Changes and writes are serialized by syncRoot_; valuesMutex_ guards the map itself.
    mutable std::mutex syncRoot_;
    mutable std::shared_mutex valuesMutex_;
    std::unordered_map<std::string, std::string, KeyHash, KeyEqual> values_;

    std::atomic<std::int32_t> autoFlushCooldownMs_{1};
    std::mutex flushMutex_;
    PendingFlush flushTcs_;
    std::atomic<std::int32_t> flushTs_;

    std::atomic<bool> initializeCalled_{false};
    std::atomic<bool> initialized_{false};
    bool changed_ = false; // under syncRoot_
    bool damaged_ = false; // under syncRoot_ after the load
    std::atomic<bool> disposedFlag_{false};
};

} // namespace Corvella
