/*
 * Stands between the event filters and a destination that starts late. OnLogEvent picks one of
 * three ways by two flags: straight to the destination, dropped, or into a queue shared by the
 * logging threads. RunInitializeAsync settles the flag first, then detaches the queue and closes
 * it under its lock, so a thread still holding the old queue pointer finds it closed and looks at
 * the flag again.
 */
#include "analytics/InitializableAnalyticsProvider.h"

#include "analytics/AnalyticsLoggerExtensions.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Analytics {

InitializableAnalyticsProvider::InitializableAnalyticsProvider(std::shared_ptr<Logging::ILogger> logger)
    : AnalyticsProvider(std::move(logger)) {}

std::size_t InitializableAnalyticsProvider::HeldEventCount() const {
    const std::shared_ptr<HeldQueue> queue = eventQueue_.load();
    if (!queue) {
        return 0;
    }
    std::lock_guard lock(queue->mutex);
    return queue->closed ? 0 : queue->events.size();
}

std::shared_ptr<InitializableAnalyticsProvider::HeldQueue> InitializableAnalyticsProvider::QueueForHolding() {
    std::shared_ptr<HeldQueue> queue = eventQueue_.load();
    if (queue) {
        return queue;
    }
    // A failed exchange writes the stored pointer into `queue`, which was null until then, so the
    // losing thread returns the winner's queue and its own is freed.
    auto made = std::make_shared<HeldQueue>();
    // Of two threads racing, the first queue stored wins; the other thread takes it.
    if (eventQueue_.compare_exchange_strong(queue, made)) {
        return made;
    }
    return queue;
}

void InitializableAnalyticsProvider::OnLogEvent(const AnalyticsEvent& eventData, bool conversionEvent) {
    if (IsInitialized()) {
        OnLogEventInitialized(eventData, conversionEvent);
        return;
    }
    if (failed_.load(std::memory_order_acquire)) {
        return;
    }
    const std::shared_ptr<HeldQueue> queue = QueueForHolding();
    {
        std::lock_guard lock(queue->mutex);
        if (!queue->closed) {
            // The event's parameters are only borrowed for the call, so a copy has to wait in its
            // place. The conversion flag is not kept with it; Replay works it out again from the
            // name.
            queue->events.push_back(eventData.ToDto());
            return;
        }
    }
    // The replay took the queue meanwhile: the destination is ready, or will never be.
    if (IsInitialized()) {
        // Runs after the lock is released, on the logging thread. After a failed start the flag is
        // still false and the event ends here.
        OnLogEventInitialized(eventData, conversionEvent);
    }
}

Task<> InitializableAnalyticsProvider::InitializeAsync(CancellationToken cancellationToken) {
    try {
        ThrowIfDisposed();
        // The exchange lets one of two concurrent callers through, and nothing sets the flag back.
        // The disposed check stands before it, so a disposed provider fails without using up the
        // one call.
        if (initializeCalled_.exchange(true)) {
            throw InvalidOperationException("InitializeAsync has already been called.");
        }
        return RunInitializeAsync(shared_from_this(), std::move(cancellationToken));
    } catch (...) {
        return Task<>::FromException(std::current_exception());
    }
}

// Static, with `self` taken by value: the coroutine keeps its own reference, so the provider
// outlives the wait even when its owner lets go.
Task<> InitializableAnalyticsProvider::RunInitializeAsync(std::shared_ptr<InitializableAnalyticsProvider> self,
                                                          CancellationToken cancellationToken) {
    std::exception_ptr failure;
    try {
        co_await self->Initialize(cancellationToken).ConfigureAwait(false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The destination will never take an event: nothing more is held, and what was held goes.
        self->failed_.store(true, std::memory_order_release);
        std::size_t dropped = 0;
        if (const std::shared_ptr<HeldQueue> queue = self->eventQueue_.exchange(nullptr)) {
            std::lock_guard lock(queue->mutex);
            queue->closed = true;
            dropped = queue->events.size();
            queue->events.clear();
        }
        self->Logger().LogWarning("The analytics destination did not start: {Count} held events are dropped, and "
                                  "every later one",
                                  static_cast<std::int64_t>(dropped));
        std::rethrow_exception(failure);
    }
    // Must come before the queue is closed: a thread that meets a closed queue reads this flag
    // next, and would drop its event if it were still false.
    self->initialized_.store(true, std::memory_order_release);
    std::deque<AnalyticsEventDto> held;
    if (const std::shared_ptr<HeldQueue> queue = self->eventQueue_.exchange(nullptr)) {
        std::lock_guard lock(queue->mutex);
        queue->closed = true;
        // Taken out under the lock but delivered after it, so threads waiting for the queue are
        // not held up by the whole replay.
        held.swap(queue->events);
    }
    self->Replay(held);
}

void InitializableAnalyticsProvider::Replay(std::deque<AnalyticsEventDto>& events) {
    for (const AnalyticsEventDto& dto : events) {
        const AnalyticsEvent eventData(dto);
        DeliverGuarded(eventData, IsConversionEvent(dto.Name));
    }
}

// Used by the replay alone. A direct delivery in OnLogEvent lets the exception pass to its caller,
// while here it would end the loop and lose the events behind it.
void InitializableAnalyticsProvider::DeliverGuarded(const AnalyticsEvent& eventData, bool conversionEvent) {
    try {
        OnLogEventInitialized(eventData, conversionEvent);
    } catch (...) {
        AnalyticsLoggerExtensions::LogEventException(Logger(), std::current_exception(), eventData.Name(),
                                                     "OnLogEvent");
    }
}

} // namespace Corvella::Analytics
