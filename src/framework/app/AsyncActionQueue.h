#pragma once

// AsyncActionQueue runs asynchronous actions with a bounded number running at once (the concurrency level)
// and a bounded number waiting (the capacity). Waiting actions start first in, first out; the caller's token
// cancels an action while it waits and reaches the action once it runs; Reset and Dispose cancel everything.
//
//   auto queue = AsyncActionQueue::Create(loggerFactory, "BackgroundQueue", 2, nullptr);
//   queue->Start();
//   auto task = queue->InvokeAsync(AsyncAction::FromDelegate([](const CancellationToken&) { ... }), token);
//
// The three shared queues of the application are published through the static accessors and picked by
// priority with Get; see ActionQueues for their creation.

#include "framework/app/IAsyncActionQueue.h"
#include "framework/common/Disposable.h"
#include "framework/core/SynchronizationContext.h"
#include "framework/logging/ILogger.h"
#include "framework/logging/ILoggerFactory.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvella {

class AsyncActionQueue : public Disposable,
                         public IAsyncActionQueue,
                         public std::enable_shared_from_this<AsyncActionQueue> {
public:
    static constexpr std::int32_t DefaultCapacity = 100;

    // ArgumentException "tag" for an empty tag; the logger's category is the tag; capacity 100.
    static std::shared_ptr<AsyncActionQueue> Create(Logging::ILoggerFactory& loggerFactory, const std::string& tag,
                                                    std::int32_t concurrencyLevel,
                                                    SynchronizationContext* synchronizationContext);
    // ArgumentNullException "logger"; ArgumentOutOfRangeException "concurrencyLevel" / "maxLength" below 1.
    static std::shared_ptr<AsyncActionQueue> Create(std::shared_ptr<Logging::ILogger> logger, const std::string& tag,
                                                    std::int32_t concurrencyLevel, std::int32_t maxLength,
                                                    SynchronizationContext* synchronizationContext);

    // The shared queues; null until the application sets them.
    static std::shared_ptr<IAsyncActionQueue> BackgroundQueue();
    static void SetBackgroundQueue(std::shared_ptr<IAsyncActionQueue> queue);
    static std::shared_ptr<IAsyncActionQueue> ForegroundQueue();
    static void SetForegroundQueue(std::shared_ptr<IAsyncActionQueue> queue);
    static std::shared_ptr<IAsyncActionQueue> LargeContentQueue();
    static void SetLargeContentQueue(std::shared_ptr<IAsyncActionQueue> queue);
    // The queue that runs every action at once.
    static std::shared_ptr<IAsyncActionQueue> Null();
    // Background -> BackgroundQueue, Foreground -> ForegroundQueue, BackgroundLf -> LargeContentQueue (or
    // BackgroundQueue when none is set); any other value -> null.
    static std::shared_ptr<IAsyncActionQueue> Get(AsyncActionPriority priority);

    ~AsyncActionQueue() override;

    void Dispose() override { Disposable::Dispose(); }

    // Only the first call has an effect: waiting items are scheduled (never run inline).
    void Start();
    // Cancels every waiting item and the running actions' tokens; the queue stays usable.
    void Reset();

    // The first waiting action that matches, else the first running one. ArgumentNullException "predicate";
    // ObjectDisposedException after disposal, as every operation of the queue.
    std::shared_ptr<IAsyncActionBase> Find(const AsyncActionPredicate& predicate) override;

    const std::string& Tag() const noexcept { return tag_; }
    std::int32_t ConcurrencyLevel() const noexcept { return concurrencyLevel_; }
    std::int32_t Capacity() const noexcept { return capacity_; }
    bool IsStarted() const noexcept { return started_.load() != 0; }
    // Waiting items, cancelled ones that were not yet dropped included.
    std::size_t WaitingCount() const;
    std::size_t RunningCount() const;
    // Scheduled or executing queue updates plus running actions.
    std::int32_t BusyCount() const noexcept { return busyCounter_.load(); }

    std::string ToString() const override;

protected:
    AsyncActionQueue(std::shared_ptr<Logging::ILogger> logger, std::string tag, std::int32_t concurrencyLevel,
                     std::int32_t capacity);

    void Dispose(bool disposing) override;
    virtual void OnStart();
    // Requests a queue update; inline execution is allowed only when canExecuteSynchronously.
    virtual void ScheduleQueueUpdate(bool canExecuteSynchronously) = 0;
    // Starts waiting items while fewer than the concurrency level are running.
    void UpdateQueue();

    void IncrementBusyCounter() noexcept;
    void DecrementBusyCounter();
    bool IsQueueDisposed() const noexcept { return disposed_.load(); }

    std::shared_ptr<Logging::ILogger> ItemLogger() const override { return logger_; }
    void AddItem(const std::shared_ptr<IActionQueueItem>& item, const CancellationToken& cancellationToken) override;

    const std::shared_ptr<Logging::ILogger>& Logger() const noexcept { return logger_; }

private:
    static Task<> RunItemAsync(std::shared_ptr<AsyncActionQueue> self, std::shared_ptr<IActionQueueItem> item);
    // Cancels the waiting items with the stop token and swaps in a new stop source; the old source is returned
    // so that it is cancelled outside the lock.
    std::unique_ptr<CancellationTokenSource> DrainLocked(bool replaceStopSource);
    void CancelStopSource(std::unique_ptr<CancellationTokenSource> source);

    std::shared_ptr<Logging::ILogger> logger_;
    std::string tag_;
    std::int32_t concurrencyLevel_;
    std::int32_t capacity_;

    mutable std::recursive_mutex lock_;
    // Held while one item is taken and started (see UpdateQueue); never taken by a thread already in a start
    // pass of this queue.
    std::mutex startLock_;
    std::deque<std::shared_ptr<IActionQueueItem>> waiting_;
    std::vector<std::shared_ptr<IActionQueueItem>> running_;
    std::unique_ptr<CancellationTokenSource> stopSource_;
    CancellationToken stopToken_;

    std::atomic<std::int32_t> started_{0};
    std::atomic<std::int32_t> busyCounter_{0};
    std::atomic<bool> disposed_{false};
};

// The only concrete queue: updates run on the given synchronization context, or on the thread pool without
// one. Requests made while an update is scheduled and not yet begun are served by that one update.
class SyncContextActionQueue final : public AsyncActionQueue {
public:
    SyncContextActionQueue(std::shared_ptr<Logging::ILogger> logger, std::string tag, std::int32_t concurrencyLevel,
                           std::int32_t capacity, SynchronizationContext* synchronizationContext);

protected:
    void ScheduleQueueUpdate(bool canExecuteSynchronously) override;

private:
    SynchronizationContext* synchronizationContext_;
    std::atomic<std::int32_t> updateScheduled_{0};
};

} // namespace Corvella
