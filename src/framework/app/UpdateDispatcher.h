#pragma once

// The single per-frame pump. Whoever owns it calls Update once per frame on the main thread; everybody else
// subscribes an IUpdatable (or a callback, UpdateExtensions) and keeps the returned subscription.
// Subscribing and disposing subscriptions work from any thread and at any time, also from inside a
// callback: requests are queued and applied at the start of the next frame, so the table never changes
// while it is walked. A failing subscriber does not stop the frame: all others are still called and the
// frame then fails with one AggregateException of every failure, failures of the entries' OnCompleted
// during removals included (also on the frame that completes a disposed dispatcher; only the failures of
// that final completion itself are dropped). A frame without errors and without requests allocates nothing.

#include "framework/app/IUpdatable.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/app/UpdateSubscription.h"
#include "framework/common/Disposable.h"
#include "framework/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella {

class UpdateDispatcher final : public Disposable, public IUpdateProvider, public IUpdatable {
public:
    static constexpr std::int32_t InitialCapacity = 32;
    // The interval that never elapses: subscribing with it subscribes nothing.
    static constexpr std::chrono::milliseconds InfiniteInterval{-1};

    // The clock gives the frame's tick value (TickCounter). ArgumentNullException "clock".
    explicit UpdateDispatcher(std::shared_ptr<IClock> clock);

    // ArgumentNullException "updatable"; ObjectDisposedException once disposed; InfiniteInterval gives the
    // shared do-nothing disposable; an interval whose whole milliseconds are outside 0..2147483647 fails
    // with ArgumentOutOfRangeException "interval".
    std::shared_ptr<IDisposable> Subscribe(std::shared_ptr<IUpdatable> updatable,
                                           std::chrono::nanoseconds interval) override;

    // Subscribes an entry of a kind of one's own: TEntry derives from UpdateSubscription and is constructed
    // with the dispatcher's request queue followed by `args`. It joins the table at the start of the next
    // frame, as every subscription does. ObjectDisposedException once disposed.
    template <typename TEntry, typename... Args> std::shared_ptr<TEntry> SubscribeEntry(Args&&... args) {
        if (requests_->Disposed.load(std::memory_order_acquire)) {
            ThrowDisposed();
        }
        auto entry =
            std::make_shared<TEntry>(std::weak_ptr<detail::UpdateRequestQueue>(requests_), std::forward<Args>(args)...);
        requests_->Enqueue(entry);
        return entry;
    }

    // One frame. Main thread; a call from inside a frame fails with InvalidOperationException.
    void Update() override;

    // Every entry is completed by the next Update; nothing is called afterwards.
    void Dispose() override { Disposable::Dispose(); }

    // Entries in the table (main thread).
    std::int32_t Count() const noexcept { return count_; }

protected:
    void Dispose(bool disposing) override;

private:
    void Add(const std::shared_ptr<UpdateSubscription>& entry);
    void RemoveAt(UpdateSubscription& entry, std::vector<std::exception_ptr>& errors);
    void CompleteAll();

    std::shared_ptr<IClock> clock_;
    std::shared_ptr<detail::UpdateRequestQueue> requests_;
    std::vector<std::shared_ptr<UpdateSubscription>> drained_;
    std::vector<std::shared_ptr<UpdateSubscription>> table_;
    std::int32_t count_ = 0;
    bool completed_ = false;
    bool updating_ = false;
};

} // namespace Corvella
