/*
 * Holds load requests in priority order and releases them no faster than the cooldowns allow.
 * ExecuteAsync wraps a request in a LoadItem, inserts it into the sorted list under the mutex and
 * returns the task of its completion. A background loop, started once, takes items from the end of
 * the list and passes them to Invoke, which runs them and settles that completion. default_ has
 * two jobs: it times the formats without a state of their own, and it is stamped on every dequeue,
 * so it also tells when the last load of any format was released.
 */
#include "ads/runtime/DefaultRequestQueue.h"

#include "ads/core/AdEnums.h"
#include "ads/core/AdLoadRequest.h"
#include "ads/core/IAdUnitInfo.h"
#include "framework/app/IAsyncActionQueue.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskUtilities.h"

#include <algorithm>

namespace Corvella::Ads {

// A waiting request with the load state of its format, and the completion its caller awaits; also the action
// the shared action queue runs.
class DefaultRequestQueue::LoadItem final : public IAsyncAction<AdRequestResult> {
public:
    // request_ is declared first and so set first; the later initialisers read the unit through
    // it, not through the moved-from parameter. The priority is computed once, because the binary
    // search in ExecuteAsync needs the keys of waiting items to stay fixed while the unit's
    // metrics change.
    LoadItem(std::shared_ptr<AdRequest> request, LoadState& state)
        : request_(std::move(request)), state_(&state), priority_(GetAdPriority(*request_->AdUnit())),
          segmented_(request_->AdUnit()->Segment() != 0) {}

    Task<AdRequestResult> InvokeAsync(CancellationToken cancellationToken) override {
        return request_->InvokeAsync(std::move(cancellationToken));
    }
    std::string ToString() const override { return request_->ToString(); }

    const std::shared_ptr<AdRequest>& Request() const noexcept { return request_; }
    LoadState& State() const noexcept { return *state_; }
    std::int32_t Priority() const noexcept { return priority_; }
    bool IsSegmented() const noexcept { return segmented_; }
    const TaskCompletionSource<AdRequestResult>& Completion() const noexcept { return completion_; }

private:
    std::shared_ptr<AdRequest> request_;
    // Points at a member of the queue that made the item. TryDequeue alone reads it, so an item
    // that is already running does not reach into the queue through it.
    LoadState* state_;
    std::int32_t priority_;
    bool segmented_;
    TaskCompletionSource<AdRequestResult> completion_;
};

namespace {

// Cooldowns are compared with 32-bit tick counts: a negative one becomes 0, one too long for the
// type becomes INT32_MAX.
std::int32_t ToMilliseconds(std::chrono::milliseconds value) {
    return static_cast<std::int32_t>(std::clamp<std::chrono::milliseconds::rep>(value.count(), 0, INT32_MAX));
}

// The worker never spins: a wait is at least this long.
constexpr std::int32_t MinimumWorkerWaitMs = 1;

} // namespace

// With a cooldown of 5000 and 2000 elapsed the result is 3000. A stamp later than now gives a
// negative elapsed time, which counts as 0 so that the wait cannot exceed the cooldown.
std::int32_t DefaultRequestQueue::LoadState::GetRemainingCooldown(std::int32_t now, std::int32_t cooldown) const {
    const std::int32_t elapsed = AdRuntime::Elapsed(now, Timestamp.load());
    return elapsed >= cooldown ? 0 : cooldown - std::max(elapsed, 0);
}

DefaultRequestQueue::DefaultRequestQueue(std::chrono::milliseconds globalCooldown,
                                         std::chrono::milliseconds typeCooldown, const AdRuntime& runtime,
                                         Queues queues)
    : runtime_(runtime), queues_(std::move(queues)), typeCooldown_(ToMilliseconds(typeCooldown)),
      sharedCooldown_(ToMilliseconds(globalCooldown)), disposeToken_(disposeSource_.Token()) {
    waiting_.reserve(16);
    // Every format may load at once.
    const std::int32_t start = AdRuntime::Elapsed(runtime_.TickCount(), typeCooldown_);
    // The states hold atomics and cannot be copied, so the loop goes over their addresses.
    for (LoadState* state : {&rewardedVideo_, &interstitial_, &appOpen_, &banner_, &mrec_, &default_}) {
        state->Timestamp.store(start);
    }
}

DefaultRequestQueue::~DefaultRequestQueue() = default;

std::int32_t DefaultRequestQueue::GetFormatWeight(std::string_view name) {
    struct Weight {
        std::string_view Name;
        std::int32_t Value;
    };
    // The weights stay below the 100 that one segment costs, so they order formats within a
    // segment: a default unit of an unlisted format (1000) still comes before RewardedVideo of
    // segment 1 (990).
    static constexpr Weight Weights[] = {
        {AdUnitNames::RewardedVideo, 90}, {AdUnitNames::Interstitial, 80}, {AdUnitNames::Banner, 70},
        {AdUnitNames::MRec, 60},          {AdUnitNames::AppOpen, 50},      {AdUnitNames::RewardedInterstitial, 40},
        {AdUnitNames::Native, 30},        {AdUnitNames::Offerwall, 20},
    };
    for (const Weight& weight : Weights) {
        if (weight.Name == name) {
            return weight.Value;
        }
    }
    return 0;
}

// An Interstitial unit of segment 2 with 3 recorded requests gets 1000 - 200 + 80 - 30 = 850, a
// default one 1080. The sum is kept in 64 bits so that a large segment or request count does not
// overflow before the clamp.
std::int32_t DefaultRequestQueue::GetAdPriority(const IAdUnitInfo& adUnit) {
    const std::int32_t segment = adUnit.Segment();
    std::int64_t priority = segment == 0 ? 1000 : 1000 - 100 * static_cast<std::int64_t>(segment);
    priority += GetFormatWeight(adUnit.AdUnitName());
    if (segment != 0) {
        priority -= std::min<std::int64_t>(10 * static_cast<std::int64_t>(adUnit.Metrics().AdRequests()), 100);
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(priority, INT32_MIN, INT32_MAX));
}

DefaultRequestQueue::LoadState& DefaultRequestQueue::StateOf(std::string_view name) {
    if (name == AdUnitNames::RewardedVideo) {
        return rewardedVideo_;
    }
    if (name == AdUnitNames::Interstitial) {
        return interstitial_;
    }
    if (name == AdUnitNames::AppOpen) {
        return appOpen_;
    }
    if (name == AdUnitNames::Banner) {
        return banner_;
    }
    if (name == AdUnitNames::MRec) {
        return mrec_;
    }
    // Formats that land here wait out the type cooldown after a load of any format, since each
    // dequeue stamps default_.
    return default_;
}

Task<AdRequestResult> DefaultRequestQueue::ExecuteAsync(std::shared_ptr<AdRequest> request, CancellationToken) {
    if (!request) {
        throw ArgumentNullException("request");
    }
    ThrowIfDisposed();
    auto item = std::make_shared<LoadItem>(request, StateOf(request->AdUnit()->AdUnitName()));
    // Taken before the item is moved into the list; after the lock is released the worker may
    // already have removed it.
    Task<AdRequestResult> task = item->Completion().Task();
    {
        std::lock_guard lock(mutex_);
        // The index of an item of equal priority when the search meets one, else where the item belongs.
        std::ptrdiff_t low = 0;
        std::ptrdiff_t high = static_cast<std::ptrdiff_t>(waiting_.size()) - 1;
        std::ptrdiff_t at = -1;
        // The list ascends, so the next item to load sits at the back and is cheap to pop.
        // Inserting 1000 into 850, 1090 ends with low = 1, between the two. An equal item that was
        // met is pushed one place towards the back and so loads before the new one; among several
        // equals the order of arrival is not kept.
        while (low <= high) {
            const std::ptrdiff_t middle = low + ((high - low) >> 1);
            const std::int32_t other = waiting_[static_cast<std::size_t>(middle)]->Priority();
            if (other == item->Priority()) {
                at = middle;
                break;
            }
            if (other < item->Priority()) {
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        waiting_.insert(waiting_.begin() + (at >= 0 ? at : low), std::move(item));
    }
    StartWorker();
    return task;
}

std::vector<std::shared_ptr<AdRequest>> DefaultRequestQueue::Waiting() const {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<AdRequest>> requests;
    requests.reserve(waiting_.size());
    for (const auto& item : waiting_) {
        requests.push_back(item->Request());
    }
    return requests;
}

std::shared_ptr<AdRequest> DefaultRequestQueue::TryDequeue(std::int32_t now, std::int32_t& delay) {
    std::shared_ptr<LoadItem> item;
    return TryDequeue(now, item, delay) ? item->Request() : nullptr;
}

void DefaultRequestQueue::StartWorker() {
    std::int32_t expected = 0;
    // The flag is never reset, so one worker serves the queue for its whole life and later
    // requests just join the list.
    if (!workerStarted_.compare_exchange_strong(expected, 1)) {
        return;
    }
    // The queue must be owned by a shared_ptr. The worker holds it from here on, so a queue that
    // has started is released only after Dispose ends the loop.
    std::shared_ptr<DefaultRequestQueue> self = shared_from_this();
    runtime_.RunInBackground([self] { return RunWorker(self); });
}

Task<> DefaultRequestQueue::RunWorker(std::shared_ptr<DefaultRequestQueue> self) {
    const CancellationToken token = self->disposeToken_;
    while (!token.IsCancellationRequested()) {
        const std::int32_t now = self->runtime_.TickCount();
        std::int32_t delay = 0;
        // The shared cooldown is checked here and not in TryDequeue, which knows only the type
        // cooldown.
        const std::int32_t shared = self->default_.GetRemainingCooldown(now, self->sharedCooldown_);
        if (shared > 0) {
            delay = shared;
        } else {
            std::shared_ptr<LoadItem> item;
            if (self->TryDequeue(now, item, delay)) {
                // Not awaited: a slow load does not hold up the pacing of the next one.
                self->Invoke(std::move(item));
            }
        }
        // Disposal cancels the wait; the exception is dropped because the loop condition then ends
        // the worker. A new request does not cut the wait short, it is seen on the next round.
        try {
            co_await self->runtime_.Wait(std::chrono::milliseconds(std::max(delay, MinimumWorkerWaitMs)), token)
                .ConfigureAwait(false);
        } catch (const OperationCanceledException&) {
        }
    }
}

bool DefaultRequestQueue::TryDequeue(std::int32_t now, std::shared_ptr<LoadItem>& item, std::int32_t& delay) {
    std::lock_guard lock(mutex_);
    if (waiting_.empty()) {
        delay = sharedCooldown_;
        return false;
    }
    const std::shared_ptr<LoadItem>& last = waiting_.back();
    // A segmented unit is measured against the last load of any format, a default unit against its
    // own format's.
    const LoadState& measured = last->IsSegmented() ? default_ : last->State();
    const std::int32_t remaining = measured.GetRemainingCooldown(now, typeCooldown_);
    if (remaining > 0) {
        delay = remaining;
        return false;
    }
    // Copied before the pop, which destroys the element that last refers to; from there on the
    // code goes through item.
    item = last;
    waiting_.pop_back();
    // Stamped when the item is taken, not when its load ends, so the cooldowns space out the
    // starts.
    default_.Timestamp.store(now);
    item->State().Timestamp.store(now);
    delay = sharedCooldown_;
    return true;
}

void DefaultRequestQueue::Invoke(std::shared_ptr<LoadItem> item) {
    const std::shared_ptr<IAsyncActionQueue>& queue = item->IsSegmented() ? queues_.HighRequest : queues_.Request;
    // The lambda captures nothing and takes its data by value: parameters live in the coroutine
    // frame, while captures would die with the temporary lambda at the end of this statement.
    Forget([](std::shared_ptr<LoadItem> held, std::shared_ptr<IAsyncActionQueue> actions,
              CancellationToken token) -> Task<> {
        const TaskCompletionSource<AdRequestResult> completion = held->Completion();
        std::optional<Task<AdRequestResult>> run;
        if (actions) {
            try {
                run = actions->InvokeAsync(held, token);
            } catch (...) {
                // A shared queue that is full (or gone) refuses the load: it counts as cancelled, like a request
                // that could not be queued, so that the loader tries again later.
                completion.TrySetCanceled();
                co_return;
            }
        } else {
            // Without an action queue the request runs directly, and an exception thrown before
            // there is a task to await still has to settle the completion.
            try {
                run = held->InvokeAsync(token);
            } catch (const OperationCanceledException& cancelled) {
                completion.TrySetCanceled(cancelled.CancellationToken());
                co_return;
            } catch (...) {
                completion.TrySetException(std::current_exception());
                co_return;
            }
        }
        try {
            AdRequestResult result = co_await run->ConfigureAwait(false);
            completion.TrySetResult(std::move(result));
        } catch (const OperationCanceledException& cancelled) {
            completion.TrySetCanceled(cancelled.CancellationToken());
        } catch (...) {
            completion.TrySetException(std::current_exception());
        }
    }(std::move(item), queue, disposeToken_));
}

void DefaultRequestQueue::Dispose(bool disposing) {
    if (IsDisposed()) {
        return;
    }
    if (disposing) {
        // The worker is stopped first. A throwing cancellation callback must not keep the waiting
        // requests from being cancelled below.
        try {
            disposeSource_.Cancel();
        } catch (...) {
        }
        std::vector<std::shared_ptr<LoadItem>> dropped;
        {
            std::lock_guard lock(mutex_);
            dropped.swap(waiting_);
        }
        // Done outside the lock, as settling a completion may run code that calls back into the
        // queue, and the mutex is not recursive.
        for (const auto& item : dropped) {
            item->Completion().TrySetCanceled(disposeToken_);
        }
    }
    Disposable::Dispose(disposing);
}

} // namespace Corvella::Ads
