/*
 * Looks up placements by id, lets them fill a queue with actions and steps the queues every frame.
 * An invocation goes through InvokeById to RunPlacement, which marks the placement active and
 * starts the queue; when the run ends, OnQueueCompleted removes the mark and tells the caller.
 * Work normally shares the default queue, while immediate queues are made on demand and dropped by
 * Update once they are empty. Runs started with CurrentToken share one cancellation source until
 * Cancel discards it.
 */
#include "placements/PlacementCollection.h"

#include "framework/common/ListPool.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/LoggerExtensions.h"
#include "framework/logging/NullLogger.h"

#include <algorithm>
#include <cassert>

namespace Corvella::Tillora {

// The default queue is given owner_ and logger_, so both must be initialized before it. Ids are
// hashed and compared without regard to case, so "Shop" and "shop" name the same placement.
PlacementCollection::PlacementCollection(std::shared_ptr<Logging::ILogger> logger)
    : logger_(logger ? std::move(logger) : Logging::NullLogger::Instance()),
      owner_(std::make_shared<PlacementOwner>(PlacementOwner{this})), mainThread_(std::this_thread::get_id()),
      placements_(KeyHash(KeyComparer::OrdinalIgnoreCase), KeyEqual(KeyComparer::OrdinalIgnoreCase)),
      defaultActionQueue_(std::make_shared<PlacementActionQueue>(std::string(DefaultQueueTag), owner_, logger_)),
      defaultArgs_(std::make_shared<PlacementArgs>()) {
    placements_.reserve(64);
}

PlacementCollection::~PlacementCollection() {
    // Queues and actions can outlive the collection and share this record. Nulling it makes their
    // Placements() return null and turns late completion callbacks into no-ops.
    owner_->Collection = nullptr;
    Dispose();
}

void PlacementCollection::AssertMainThread() const {
    // The expected thread is the one that constructed the collection. With NDEBUG defined the
    // assert compiles to nothing.
    assert(std::this_thread::get_id() == mainThread_ && "placements are used on the main thread only");
}

// --- placements ---

std::shared_ptr<Placement> PlacementCollection::operator[](const std::string& placementId) {
    std::shared_ptr<Placement> placement;
    if (TryGetPlacement(placementId, placement)) {
        return placement;
    }
    // Reading an unknown id registers it, with the id serving as the tag too. TryGetPlacement
    // looks up without adding.
    return AddPlacement(placementId, placementId);
}

std::shared_ptr<Placement> PlacementCollection::AddPlacement(const std::string& placementId) {
    return AddPlacement(placementId, placementId);
}

std::shared_ptr<Placement> PlacementCollection::AddPlacement(const std::string& placementId, const std::string& tag) {
    auto placement = std::make_shared<Placement>(placementId, tag);
    placements_.Add(placementId, placement);
    return placement;
}

bool PlacementCollection::TryGetPlacement(const std::string& placementId, std::shared_ptr<Placement>& placement) const {
    return placements_.TryGetValue(placementId, placement);
}

// --- invocations ---

std::shared_ptr<PlacementActionQueue> PlacementCollection::Invoke(const std::string& placementId,
                                                                  std::shared_ptr<PlacementArgs> args,
                                                                  CompletionCallback completionCallback) {
    return InvokeById(placementId, std::move(args), std::move(completionCallback), false);
}

std::shared_ptr<PlacementActionQueue> PlacementCollection::InvokeImmediate(const std::string& placementId,
                                                                           std::shared_ptr<PlacementArgs> args,
                                                                           CompletionCallback completionCallback) {
    return InvokeById(placementId, std::move(args), std::move(completionCallback), true);
}

std::shared_ptr<PlacementActionQueue> PlacementCollection::InvokeIfNotBusy(const std::string& placementId,
                                                                           std::shared_ptr<PlacementArgs> args,
                                                                           CompletionCallback completionCallback) {
    // IsBusy() would not do here: it reports true until initialized_ is set, so the very first
    // invocation would be turned away.
    if (defaultActionQueue_->Count() == 0 && !defaultActionQueue_->IsStarted() && immediateActionQueues_.empty()) {
        return InvokeById(placementId, std::move(args), std::move(completionCallback), false);
    }
    logger_->LogInformation("[Placements] Placement {0} is ignored because queue is not empty", placementId);
    return defaultActionQueue_;
}

std::shared_ptr<PlacementActionQueue> PlacementCollection::InvokeById(const std::string& placementId,
                                                                      std::shared_ptr<PlacementArgs> args,
                                                                      CompletionCallback completionCallback,
                                                                      bool immediate) {
    AssertMainThread();
    std::shared_ptr<Placement> placement;
    if (!TryGetPlacement(placementId, placement)) {
        logger_->LogWarning("[Placements] Placemend {0} is not registered", placementId);
        // The caller is told at once with cancelled = true. An unknown id returns before
        // initialized_ is set, so it doesn't start the frame steps.
        CallCallback(completionCallback, true);
        return nullptr;
    }
    initialized_ = true;
    // An immediate invocation gets its own queue only while the default one is in a run; otherwise
    // nothing is ahead of it in a run and the default queue serves.
    auto queue = immediate && defaultActionQueue_->IsStarted() ? CreateImmediateQueue() : defaultActionQueue_;
    RunPlacement(placement, queue, std::move(args), std::move(completionCallback));
    return queue;
}

void PlacementCollection::RunPlacement(const std::shared_ptr<Placement>& placement,
                                       const std::shared_ptr<PlacementActionQueue>& queue,
                                       std::shared_ptr<PlacementArgs> args, CompletionCallback completionCallback) {
    // The set refuses a placement that is still active. It holds raw pointers, which stay valid
    // because the queue's completion callback below owns the placement until its run ends.
    if (!activePlacements_.insert(placement.get()).second) {
        logger_->LogWarning("[Placements] {0} invoked more than once", placement->Tag());
        // The earlier invocation goes on; this one is refused, and its caller learns that at once.
        CallCallback(completionCallback, true);
        return;
    }
    try {
        if (args) {
            args->SetPlacement(placement);
        } else {
            // One shared instance serves the invocations that bring no arguments. Reset clears the
            // funnel left from the previous one, and the contents hold only until the next such
            // invocation.
            args = defaultArgs_;
            args->Reset(placement);
        }
        if (args->HasObjectParam()) {
            logger_->LogInformation("[Placements] {0} started, queue={1}, funnel={2}", placement->Tag(), queue->Tag(),
                                    args->GetFunnelString());
        } else {
            logger_->LogInformation("[Placements] {0}({1}) started, queue={2}, funnel={3}", placement->Tag(),
                                    args->GetParamString(), queue->Tag(), args->GetFunnelString());
        }
        // Taken before the placement runs: if the placement calls Cancel, this token belongs to
        // the cancelled source. Fetched afterwards, it would come from a fresh one and the run
        // would not notice.
        const CancellationToken token = CurrentToken();
        placement->Invoke(*queue, *args, *logger_);
        // The placement queued nothing and no run is open, so it ends here without waiting for a
        // frame. If the queue is already running, the invocation joins that run and ends with it,
        // even when it added no action.
        if (queue->Count() == 0 && !queue->IsStarted()) {
            activePlacements_.erase(placement.get());
            EndPlacement(*placement, false, completionCallback);
            return;
        }
        std::weak_ptr<PlacementOwner> owner = owner_;
        queue->Start(token, [owner, placement, completionCallback](bool cancelled) {
            // Both checks are needed. The queues also hold the owner record, so the lock can
            // succeed after the collection is destroyed, and then only the null Collection shows
            // it.
            if (auto link = owner.lock(); link && link->Collection != nullptr) {
                link->Collection->OnQueueCompleted(placement, cancelled, completionCallback);
            }
        });
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception(), placement->Tag());
        activePlacements_.erase(placement.get());
        EndPlacement(*placement, true, completionCallback);
    }
}

void PlacementCollection::OnQueueCompleted(const std::shared_ptr<Placement>& placement, bool cancelled,
                                           const CompletionCallback& completionCallback) {
    // The mark goes before the caller's callback runs, so that callback may invoke the same
    // placement again.
    activePlacements_.erase(placement.get());
    EndPlacement(*placement, cancelled, completionCallback);
}

void PlacementCollection::EndPlacement(const Placement& placement, bool cancelled,
                                       const CompletionCallback& completionCallback) {
    if (cancelled) {
        logger_->LogWarning("[Placements] {0} cancelled", placement.Tag());
    } else {
        logger_->LogInformation("[Placements] {0} ended", placement.Tag());
    }
    CallCallback(completionCallback, cancelled);
}

void PlacementCollection::CallCallback(const CompletionCallback& completionCallback, bool cancelled) {
    if (!completionCallback) {
        return;
    }
    // An exception must not leave this method. From the path in RunPlacement where nothing was
    // queued, it would reach the catch block there and report the ended placement a second time,
    // as cancelled.
    try {
        completionCallback(cancelled);
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception(), "Placement completion");
    }
}

std::shared_ptr<PlacementActionQueue> PlacementCollection::Invoke(UiActionPtr action, std::int32_t priority) {
    AssertMainThread();
    if (!action) {
        return nullptr;
    }
    defaultActionQueue_->Add(std::move(action), priority);
    // Before initialized_ is set the action only waits in the default queue, and the first known
    // placement invoked by id gets the steps going. When a run is already open, the action simply
    // becomes part of it.
    if (initialized_ && !defaultActionQueue_->IsStarted()) {
        defaultActionQueue_->Start(CurrentToken(), nullptr);
    }
    return defaultActionQueue_;
}

std::shared_ptr<PlacementActionQueue> PlacementCollection::InvokeImmediate(UiActionPtr action,
                                                                           CompletionCallback completionCallback) {
    AssertMainThread();
    if (!action) {
        return nullptr;
    }
    auto queue = CreateImmediateQueue();
    queue->Add(std::move(action), 0);
    // Uses a token of its own instead of CurrentToken, so Cancel() does not reach this run; Reset
    // still ends it through Stop.
    queue->Start(CancellationToken(), std::move(completionCallback));
    return queue;
}

std::shared_ptr<PlacementActionQueue> PlacementCollection::CreateImmediateQueue() {
    ++immediateCounter_;
    auto queue = std::make_shared<PlacementActionQueue>(
        std::string(ImmediateQueueTag) + std::to_string(immediateCounter_), owner_, logger_);
    // This list keeps the queue alive while Update steps it, so a caller may ignore the returned
    // pointer.
    immediateActionQueues_.push_back(queue);
    return queue;
}

CancellationToken PlacementCollection::CurrentToken() {
    // The source is made on first use and again after Cancel or Dispose has dropped the old one,
    // so work started after a Cancel is not cancelled by it.
    if (!cts_) {
        cts_.emplace();
    }
    return cts_->Token();
}

// --- cancellation ---

void PlacementCollection::Cancel(const ActionType& actionType) {
    // Affects waiting actions only. A run that this leaves without actions still ends normally at
    // a later step, with cancelled = false.
    defaultActionQueue_->Remove(actionType);
    for (const auto& queue : immediateActionQueues_) {
        queue->Remove(actionType);
    }
}

void PlacementCollection::Cancel() {
    if (!cts_) {
        return;
    }
    // Whatever Cancel throws is logged, so the source is still disposed and dropped. Ending the
    // runs is left to the queues, which look at their token before starting another action.
    try {
        cts_->Cancel();
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception(), "Cancel");
    }
    cts_->Dispose();
    cts_.reset();
}

void PlacementCollection::Reset() {
    AssertMainThread();
    // Comes before the stops because Stop lets go of the running task without waiting for it; the
    // token is what tells that action to finish.
    Cancel();
    // The completion callbacks run while the queues stop; an immediate queue that one of them creates is kept.
    const std::vector<std::shared_ptr<PlacementActionQueue>> stopping = immediateActionQueues_;
    for (const auto& queue : stopping) {
        queue->Stop();
    }
    std::erase_if(immediateActionQueues_, [&](const std::shared_ptr<PlacementActionQueue>& queue) {
        return std::find(stopping.begin(), stopping.end(), queue) != stopping.end();
    });
    // Stopped last, so a placement that an immediate queue's callback puts into the default queue
    // is dropped as well. A run started by the default queue's own callbacks survives, since its
    // state is reset before they are called.
    defaultActionQueue_->Stop();
}

// --- state ---

bool PlacementCollection::IsBusy() const {
    // A finished immediate queue keeps this true until Update removes it from the list.
    return !initialized_ || defaultActionQueue_->Count() > 0 || defaultActionQueue_->IsStarted() ||
           !immediateActionQueues_.empty();
}

void PlacementCollection::Update() {
    AssertMainThread();
    if (!initialized_) {
        return;
    }
    // Steps before the snapshot below is taken, so an immediate queue created by one of its
    // actions gets its first step in this same call.
    defaultActionQueue_->Update();
    if (immediateActionQueues_.empty()) {
        return;
    }
    // The queues of this step: one created while it runs is first stepped at the next frame.
    auto stepped = ListPool<std::shared_ptr<PlacementActionQueue>>::GetScoped();
    stepped->assign(immediateActionQueues_.begin(), immediateActionQueues_.end());
    // Iterates over the copy because an action may add a queue, which could invalidate iterators
    // into the member list, or call Reset, which removes some. The copy also keeps the removed
    // ones alive.
    for (const auto& queue : *stepped) {
        queue->Update();
    }
    std::erase_if(immediateActionQueues_, [&](const std::shared_ptr<PlacementActionQueue>& queue) {
        // Only queues stepped here may go: one created during the loop could still be empty
        // because its first action has not been added yet.
        return queue->IsEmpty() && std::find(stepped->begin(), stepped->end(), queue) != stepped->end();
    });
}

void PlacementCollection::Dispose() {
    // Releases the source without cancelling it and leaves the queues as they are. A second call
    // finds nothing to do.
    if (cts_) {
        cts_->Dispose();
        cts_.reset();
    }
}

} // namespace Corvella::Tillora
