#include "framework/app/AsyncActionQueue.h"

#include "framework/app/NullActionQueue.h"
#include "framework/core/TaskUtilities.h"
#include "framework/core/ThreadPool.h"
#include "framework/logging/LoggerExtensions.h"

#include <algorithm>

namespace Corvella {

namespace {

struct SharedQueues {
    std::mutex mutex;
    std::shared_ptr<IAsyncActionQueue> background;
    std::shared_ptr<IAsyncActionQueue> foreground;
    std::shared_ptr<IAsyncActionQueue> largeContent;
};

SharedQueues& Shared() {
    static SharedQueues queues;
    return queues;
}

std::shared_ptr<IAsyncActionQueue> Read(std::shared_ptr<IAsyncActionQueue> SharedQueues::*member) {
    auto& shared = Shared();
    std::lock_guard lock(shared.mutex);
    return shared.*member;
}

void Write(std::shared_ptr<IAsyncActionQueue> SharedQueues::*member, std::shared_ptr<IAsyncActionQueue> queue) {
    auto& shared = Shared();
    std::lock_guard lock(shared.mutex);
    shared.*member = std::move(queue);
}

} // namespace

std::shared_ptr<AsyncActionQueue> AsyncActionQueue::Create(Logging::ILoggerFactory& loggerFactory,
                                                           const std::string& tag, std::int32_t concurrencyLevel,
                                                           SynchronizationContext* synchronizationContext) {
    if (tag.empty()) {
        throw ArgumentException("Value cannot be empty.", "tag");
    }
    return Create(loggerFactory.CreateLogger(tag), tag, concurrencyLevel, DefaultCapacity, synchronizationContext);
}

std::shared_ptr<AsyncActionQueue> AsyncActionQueue::Create(std::shared_ptr<Logging::ILogger> logger,
                                                           const std::string& tag, std::int32_t concurrencyLevel,
                                                           std::int32_t maxLength,
                                                           SynchronizationContext* synchronizationContext) {
    if (!logger) {
        throw ArgumentNullException("logger");
    }
    if (concurrencyLevel < 1) {
        throw ArgumentOutOfRangeException("concurrencyLevel");
    }
    if (maxLength < 1) {
        throw ArgumentOutOfRangeException("maxLength");
    }
    return std::make_shared<SyncContextActionQueue>(std::move(logger), tag, concurrencyLevel, maxLength,
                                                    synchronizationContext);
}

std::shared_ptr<IAsyncActionQueue> AsyncActionQueue::BackgroundQueue() {
    return Read(&SharedQueues::background);
}
void AsyncActionQueue::SetBackgroundQueue(std::shared_ptr<IAsyncActionQueue> queue) {
    Write(&SharedQueues::background, std::move(queue));
}
std::shared_ptr<IAsyncActionQueue> AsyncActionQueue::ForegroundQueue() {
    return Read(&SharedQueues::foreground);
}
void AsyncActionQueue::SetForegroundQueue(std::shared_ptr<IAsyncActionQueue> queue) {
    Write(&SharedQueues::foreground, std::move(queue));
}
std::shared_ptr<IAsyncActionQueue> AsyncActionQueue::LargeContentQueue() {
    return Read(&SharedQueues::largeContent);
}
void AsyncActionQueue::SetLargeContentQueue(std::shared_ptr<IAsyncActionQueue> queue) {
    Write(&SharedQueues::largeContent, std::move(queue));
}
std::shared_ptr<IAsyncActionQueue> AsyncActionQueue::Null() {
    return NullActionQueue::Instance();
}

std::shared_ptr<IAsyncActionQueue> AsyncActionQueue::Get(AsyncActionPriority priority) {
    switch (priority) {
    case AsyncActionPriority::Background:
        return BackgroundQueue();
    case AsyncActionPriority::Foreground:
        return ForegroundQueue();
    case AsyncActionPriority::BackgroundLf: {
        auto queue = LargeContentQueue();
        return queue ? queue : BackgroundQueue();
    }
    }
    return nullptr;
}

AsyncActionQueue::AsyncActionQueue(std::shared_ptr<Logging::ILogger> logger, std::string tag,
                                   std::int32_t concurrencyLevel, std::int32_t capacity)
    : logger_(std::move(logger)), tag_(std::move(tag)), concurrencyLevel_(concurrencyLevel), capacity_(capacity),
      stopSource_(std::make_unique<CancellationTokenSource>()), stopToken_(stopSource_->Token()) {}

AsyncActionQueue::~AsyncActionQueue() {
    if (!disposed_.load()) {
        Dispose(false);
    }
}

std::string AsyncActionQueue::ToString() const {
    return tag_.empty() ? std::string("AsyncActionQueue") : tag_ + " (AsyncActionQueue)";
}

void AsyncActionQueue::Start() {
    ThrowIfDisposed();
    std::int32_t expected = 0;
    if (!started_.compare_exchange_strong(expected, 1)) {
        return;
    }
    OnStart();
    bool waiting;
    {
        std::lock_guard lock(lock_);
        waiting = !waiting_.empty();
    }
    if (waiting) {
        ScheduleQueueUpdate(false);
    }
}

void AsyncActionQueue::OnStart() {
    LoggerExtensions::LogMethodCall(*logger_, "Start");
}

void AsyncActionQueue::AddItem(const std::shared_ptr<IActionQueueItem>& item,
                               const CancellationToken& cancellationToken) {
    ThrowIfDisposed();
    if (cancellationToken.IsCancellationRequested()) {
        item->Cancel(cancellationToken);
        return;
    }
    std::size_t length;
    {
        std::lock_guard lock(lock_);
        if (waiting_.size() >= static_cast<std::size_t>(capacity_)) {
            const auto cancelled = std::count_if(waiting_.begin(), waiting_.end(),
                                                 [](const auto& waiting) { return waiting->Task().IsCanceled(); });
            logger_->LogError("Maximum queue length reached ({QueueLength})", capacity_);
            throw InvalidOperationException("The action queue is at maximum capacity. Queue length is " +
                                            std::to_string(waiting_.size()) + ", " + std::to_string(cancelled) +
                                            " items cancelled.");
        }
        item->Reset(cancellationToken, stopToken_);
        waiting_.push_back(item);
        length = waiting_.size();
    }
    if (logger_->IsEnabled(Logging::LogLevel::Trace)) {
        logger_->LogTrace("Action queued: {Action}, queue length is {QueueLength}", item->Action()->ToString(), length);
    }
    if (started_.load() != 0) {
        ScheduleQueueUpdate(false);
    }
}

std::shared_ptr<IAsyncActionBase> AsyncActionQueue::Find(const AsyncActionPredicate& predicate) {
    if (!predicate) {
        throw ArgumentNullException("predicate");
    }
    ThrowIfDisposed();
    std::lock_guard lock(lock_);
    for (const auto& item : waiting_) {
        auto action = item->Action();
        if (action && predicate(*action)) {
            return action;
        }
    }
    for (const auto& item : running_) {
        auto action = item->Action();
        if (action && predicate(*action)) {
            return action;
        }
    }
    return nullptr;
}

std::size_t AsyncActionQueue::WaitingCount() const {
    std::lock_guard lock(lock_);
    return waiting_.size();
}

std::size_t AsyncActionQueue::RunningCount() const {
    std::lock_guard lock(lock_);
    return running_.size();
}

namespace {

// The queues whose start pass runs on this thread, innermost last. An action that finishes inside its own
// start asks for an update from within the pass; that nested update does nothing, because the pass itself
// takes the next item on its next turn, so items keep starting in submission order (and the stack does not
// grow with every synchronous completion).
thread_local std::vector<const AsyncActionQueue*> startPasses;

struct StartPassScope {
    explicit StartPassScope(const AsyncActionQueue* queue) { startPasses.push_back(queue); }
    ~StartPassScope() { startPasses.pop_back(); }
    StartPassScope(const StartPassScope&) = delete;
    StartPassScope& operator=(const StartPassScope&) = delete;
};

bool InStartPass(const AsyncActionQueue* queue) {
    return std::find(startPasses.begin(), startPasses.end(), queue) != startPasses.end();
}

} // namespace

void AsyncActionQueue::UpdateQueue() {
    if (started_.load() == 0 || InStartPass(this)) {
        return;
    }
    IncrementBusyCounter();
    try {
        StartPassScope pass(this);
        // One item per turn: it is taken under the queue's lock and started after that lock is released, so
        // that an action's synchronous part never holds up threads that add, find or reset; the free slots are
        // counted again before the next item is taken. Taking and starting an item is one step under the start
        // lock, so that passes running on two threads at once still start the items in queue order.
        while (true) {
            std::unique_lock startLock(startLock_);
            std::shared_ptr<IActionQueueItem> item;
            {
                std::lock_guard lock(lock_);
                while (!item && running_.size() < static_cast<std::size_t>(concurrencyLevel_) && !waiting_.empty()) {
                    auto next = std::move(waiting_.front());
                    waiting_.pop_front();
                    if (next->CanInvoke()) {
                        running_.push_back(next);
                        IncrementBusyCounter();
                        item = std::move(next);
                    }
                }
            }
            if (!item) {
                break;
            }
            Forget(RunItemAsync(shared_from_this(), std::move(item)));
        }
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception(), "UpdateQueue");
    }
    try {
        DecrementBusyCounter();
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception(), "UpdateQueue");
    }
}

Task<> AsyncActionQueue::RunItemAsync(std::shared_ptr<AsyncActionQueue> self, std::shared_ptr<IActionQueueItem> item) {
    std::exception_ptr error;
    try {
        co_await item->InvokeAsync().ConfigureAwait(false);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        LoggerExtensions::LogException(*self->logger_, error, "Invoke");
    }
    if (self->disposed_.load()) {
        co_return;
    }
    bool schedule;
    {
        std::lock_guard lock(self->lock_);
        auto it = std::find(self->running_.begin(), self->running_.end(), item);
        if (it != self->running_.end()) {
            self->running_.erase(it);
        }
        try {
            self->DecrementBusyCounter();
        } catch (...) {
            LoggerExtensions::LogException(*self->logger_, std::current_exception(), "Invoke");
        }
        schedule = self->started_.load() != 0 && !self->waiting_.empty();
    }
    if (schedule) {
        self->ScheduleQueueUpdate(true);
    }
}

void AsyncActionQueue::Reset() {
    ThrowIfDisposed();
    std::unique_ptr<CancellationTokenSource> old;
    std::deque<std::shared_ptr<IActionQueueItem>> waiting;
    {
        std::lock_guard lock(lock_);
        waiting.swap(waiting_);
        running_.clear();
        old = std::exchange(stopSource_, std::make_unique<CancellationTokenSource>());
        stopToken_ = stopSource_->Token();
    }
    // Cancelled outside the lock: the callbacks of running actions may finish them synchronously.
    const auto oldToken = old->Token();
    for (const auto& item : waiting) {
        item->Cancel(oldToken);
    }
    CancelStopSource(std::move(old));
}

void AsyncActionQueue::CancelStopSource(std::unique_ptr<CancellationTokenSource> source) {
    try {
        source->Cancel();
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception(), "Reset");
    }
    source->Dispose();
}

void AsyncActionQueue::Dispose(bool disposing) {
    if (disposed_.exchange(true)) {
        Disposable::Dispose(disposing);
        return;
    }
    started_.store(0);
    busyCounter_.store(0);
    std::unique_ptr<CancellationTokenSource> old;
    std::deque<std::shared_ptr<IActionQueueItem>> waiting;
    {
        std::lock_guard lock(lock_);
        if (stopSource_ && !stopSource_->IsCancellationRequested()) {
            old = std::move(stopSource_);
        }
        waiting.swap(waiting_);
        running_.clear();
    }
    if (old) {
        const auto oldToken = old->Token();
        for (const auto& item : waiting) {
            item->Cancel(oldToken);
        }
        CancelStopSource(std::move(old));
    }
    Disposable::Dispose(disposing);
}

void AsyncActionQueue::IncrementBusyCounter() noexcept {
    busyCounter_.fetch_add(1);
}

void AsyncActionQueue::DecrementBusyCounter() {
    if (busyCounter_.fetch_sub(1) <= 0) {
        if (disposed_.load()) {
            busyCounter_.store(0); // meaningless after disposal
            return;
        }
        throw InvalidOperationException("The busy counter is negative. Please balance calls to IncrementBusyCounter "
                                        "and DecrementBusyCounter.");
    }
}

SyncContextActionQueue::SyncContextActionQueue(std::shared_ptr<Logging::ILogger> logger, std::string tag,
                                               std::int32_t concurrencyLevel, std::int32_t capacity,
                                               SynchronizationContext* synchronizationContext)
    : AsyncActionQueue(std::move(logger), std::move(tag), concurrencyLevel, capacity),
      synchronizationContext_(synchronizationContext) {}

void SyncContextActionQueue::ScheduleQueueUpdate(bool canExecuteSynchronously) {
    std::int32_t expected = 0;
    if (!updateScheduled_.compare_exchange_strong(expected, 1)) {
        return;
    }
    IncrementBusyCounter();
    std::weak_ptr<AsyncActionQueue> weak = shared_from_this();
    auto work = [weak] {
        auto queue = std::static_pointer_cast<SyncContextActionQueue>(weak.lock());
        if (!queue) {
            return;
        }
        queue->updateScheduled_.store(0);
        queue->UpdateQueue();
        try {
            queue->DecrementBusyCounter();
        } catch (...) {
            LoggerExtensions::LogException(*queue->Logger(), std::current_exception(), "UpdateQueue");
        }
    };
    if (synchronizationContext_ != nullptr) {
        if (canExecuteSynchronously && SynchronizationContext::Current() == synchronizationContext_) {
            work();
        } else {
            synchronizationContext_->Post(std::move(work));
        }
    } else if (canExecuteSynchronously) {
        work();
    } else {
        ThreadPool::Default().Queue(std::move(work));
    }
}

} // namespace Corvella
