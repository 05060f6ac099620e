/*
 * Passes subscription changes from other threads to the frame thread and calls the subscribers
 * there. Requests of both kinds wait in one shared queue: an entry not yet in the table is to be
 * added, a known one is to be removed. Update first applies these requests, then calls every entry
 * with the same tick value. The first count_ slots of table_ are in use without gaps, and each
 * entry's index_ names its slot. Dispose only raises flags; the entries are completed by the next
 * Update.
 */
#include "framework/app/UpdateDispatcher.h"

#include "framework/app/TickCounter.h"
#include "framework/common/NullDisposable.h"
#include "framework/core/Exceptions.h"

#include <limits>

namespace Corvella {

void UpdateSubscription::Dispose() {
    const auto collection = collection_.lock();
    if (!collection || collection->Disposed.load(std::memory_order_acquire)) {
        return;
    }
    // Set before the entry is queued, so that the frame that drains it finds the mark.
    remove_.store(true, std::memory_order_release);
    collection->Enqueue(shared_from_this());
}

void DefaultUpdatableWithInterval::OnNext(std::int32_t ts) {
    // Counts from the frame that last fired, not from a fixed schedule. With interval 100 and
    // last_ 1000, a frame at 1090 does nothing, one at 1130 fires, and the next call is due from
    // 1230. A long gap gives one call, not several.
    if (TickCounter::Elapsed(ts, last_) >= interval_) {
        last_ = ts;
        DefaultUpdatable::OnNext(ts);
    }
}

UpdateDispatcher::UpdateDispatcher(std::shared_ptr<IClock> clock)
    : clock_(std::move(clock)), requests_(std::make_shared<detail::UpdateRequestQueue>()),
      table_(static_cast<std::size_t>(InitialCapacity)) {
    if (!clock_) {
        throw ArgumentNullException("clock");
    }
}

std::shared_ptr<IDisposable> UpdateDispatcher::Subscribe(std::shared_ptr<IUpdatable> updatable,
                                                         std::chrono::nanoseconds interval) {
    if (!updatable) {
        throw ArgumentNullException("updatable");
    }
    if (requests_->Disposed.load(std::memory_order_acquire)) {
        ThrowDisposed();
    }
    // Tested before the range check, which would reject this negative value.
    if (interval == InfiniteInterval) {
        return std::shared_ptr<IDisposable>(std::shared_ptr<IDisposable>{}, &NullDisposable::Instance());
    }
    std::shared_ptr<UpdateSubscription> entry;
    if (interval == std::chrono::nanoseconds::zero()) {
        entry = std::make_shared<DefaultUpdatable>(requests_, std::move(updatable));
    } else {
        // Fractions are cut off toward zero: 1500 microseconds become 1 ms, and 500 microseconds
        // become 0.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(interval).count();
        if (ms < 0 || ms > std::numeric_limits<std::int32_t>::max()) {
            throw ArgumentOutOfRangeException("interval");
        }
        entry = std::make_shared<DefaultUpdatableWithInterval>(
            requests_, std::move(updatable), static_cast<std::int32_t>(ms), TickCounter::Now(*clock_));
    }
    requests_->Enqueue(entry);
    return entry;
}

void UpdateDispatcher::Update() {
    if (completed_) {
        return;
    }
    if (updating_) {
        throw InvalidOperationException("UpdateDispatcher.Update is already running.");
    }
    updating_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{updating_};
    std::vector<std::exception_ptr> errors; // allocates only on the first error
    // Cleared before the list is taken, so a flag raised from here on survives for the next frame;
    // clearing it afterwards could wipe out one raised in between.
    if (requests_->Dirty.exchange(false, std::memory_order_acq_rel)) {
        {
            std::lock_guard lock(requests_->Mutex);
            // Exchanges buffers instead of copying: the queue gets the emptied vector with its
            // capacity, and the lock is not held while the callbacks below run.
            drained_.swap(requests_->Pending);
        }
        for (const auto& entry : drained_) {
            if (!entry->added_) {
                Add(entry);
            } else if (entry->Remove()) {
                RemoveAt(*entry, errors);
            }
        }
        drained_.clear();
        // Checked after the requests are applied, so entries removed in this batch still report
        // their failures.
        if (requests_->Disposed.load(std::memory_order_acquire)) {
            CompleteAll();
            if (!errors.empty()) {
                throw AggregateException(std::move(errors));
            }
            return;
        }
    }
    const std::int32_t ts = TickCounter::Now(*clock_);
    // count_ stays fixed during the walk, because adding and removing happen only while requests
    // are drained.
    for (std::int32_t i = 0; i < count_; ++i) {
        try {
            table_[static_cast<std::size_t>(i)]->OnNext(ts);
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    }
    if (!errors.empty()) {
        throw AggregateException(std::move(errors));
    }
}

void UpdateDispatcher::Add(const std::shared_ptr<UpdateSubscription>& entry) {
    if (static_cast<std::size_t>(count_) == table_.size()) {
        table_.resize(table_.size() * 2);
    }
    entry->added_ = true;
    entry->index_ = count_;
    table_[static_cast<std::size_t>(count_)] = entry;
    ++count_;
}

void UpdateDispatcher::RemoveAt(UpdateSubscription& entry, std::vector<std::exception_ptr>& errors) {
    const std::int32_t index = entry.index_;
    // An entry disposed twice can be queued for removal twice; the second time its index is -1 and
    // nothing happens.
    if (index < 0 || count_ == 0) {
        return;
    }
    --count_;
    // Keep the entry alive while it completes: its table slot may hold the last reference.
    auto removed = std::move(table_[static_cast<std::size_t>(index)]);
    // Fills the gap with the last entry. Removing slot 1 of A, B, C, D moves D there and leaves A,
    // D, C, so the call order can differ from the order of subscription.
    if (index != count_) {
        auto& last = table_[static_cast<std::size_t>(count_)];
        last->index_ = index;
        table_[static_cast<std::size_t>(index)] = std::move(last);
    }
    table_[static_cast<std::size_t>(count_)].reset();
    removed->index_ = -1;
    // The table is consistent again before this callback runs, so a throw leaves no half-done
    // removal.
    try {
        removed->OnCompleted();
    } catch (...) {
        errors.push_back(std::current_exception());
    }
}

void UpdateDispatcher::CompleteAll() {
    for (std::int32_t i = 0; i < count_; ++i) {
        auto& slot = table_[static_cast<std::size_t>(i)];
        slot->index_ = -1;
        try {
            slot->OnCompleted();
        } catch (...) {
            // Dropped: the dispatcher is ending.
        }
        slot.reset();
    }
    count_ = 0;
    completed_ = true;
}

void UpdateDispatcher::Dispose(bool disposing) {
    // Disposed is stored before Dirty, so an Update that sees Dirty raised here also sees the
    // disposal.
    requests_->Disposed.store(true, std::memory_order_release);
    requests_->Dirty.store(true, std::memory_order_release);
    Disposable::Dispose(disposing);
}

} // namespace Corvella
