/*
 * Keeps the waiting actions sorted by priority and runs them by polling. Start only opens a run;
 * each Update looks at the active task and, once it has completed, lets RunNext pop actions until
 * one leaves an unfinished task behind. A run ends in SetCompleted, which resets the state before
 * it calls the callbacks. Placement actions are linked back to the queue as they are queued, so a
 * running action can change what comes next.
 */
#include "placements/PlacementActionQueue.h"

#include "placements/PlacementAction.h"

#include "framework/common/TypeNames.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/LoggerExtensions.h"
#include "framework/logging/NullLogger.h"

#include <algorithm>
#include <iterator>

namespace Corvella::Tillora {

PlacementActionQueue::PlacementActionQueue(std::string tag, std::shared_ptr<PlacementOwner> owner,
                                           std::shared_ptr<Logging::ILogger> logger)
    : tag_(std::move(tag)), placements_(std::move(owner)),
      logger_(logger ? std::move(logger) : Logging::NullLogger::Instance()) {}

// --- the waiting actions ---

void PlacementActionQueue::Bind(const UiActionPtr& action) {
    // An action of another kind is queued without a link. If no shared_ptr holds this queue,
    // weak_from_this gives an empty pointer and the action's ActionQueue() returns null.
    if (auto* placementAction = dynamic_cast<PlacementAction*>(action.get())) {
        placementAction->SetPlacementOwner(placements_);
        placementAction->SetActionQueue(weak_from_this());
    }
}

void PlacementActionQueue::Unbind(const UiActionPtr& action) {
    if (auto* placementAction = dynamic_cast<PlacementAction*>(action.get())) {
        placementAction->SetActionQueue({});
    }
}

// Keeps the list in descending priority. With priorities 5, 3, 3, 1 waiting, a new 3 steps back
// over the 1, stops at the second 3 and lands between them, so equal priorities keep their arrival
// order.
void PlacementActionQueue::Insert(UiActionPtr action, std::int32_t priority) {
    // From the tail towards the head, past every action of a lower priority.
    auto position = actions_.end();
    while (position != actions_.begin() && std::prev(position)->Priority < priority) {
        --position;
    }
    // Binding comes first because the next line moves the pointer into the list item.
    Bind(action);
    actions_.insert(position, ActionItem{priority, std::move(action)});
}

void PlacementActionQueue::Add(UiActionPtr action, std::int32_t priority) {
    if (action) {
        Insert(std::move(action), priority);
    }
}

void PlacementActionQueue::Add(const std::vector<UiActionPtr>& actions) {
    for (const auto& action : actions) {
        Add(action, 0);
    }
}

void PlacementActionQueue::AddFirst(UiActionPtr action) {
    if (!action) {
        return;
    }
    Bind(action);
    // FirstPriority is the largest int32, so a later Add can't step past this item. A second
    // AddFirst does go in front of it.
    actions_.push_front(ActionItem{FirstPriority, std::move(action)});
}

void PlacementActionQueue::Remove(const ActionType& actionType) {
    // Matches with IsInstance, while Contains by type uses IsExactly, so the two can answer
    // differently for the same type. The running action has already left the list and is not
    // affected.
    actions_.remove_if([&](const ActionItem& item) { return actionType.IsInstance(*item.Action); });
}

bool PlacementActionQueue::Contains(const ActionType& actionType) const {
    return std::any_of(actions_.begin(), actions_.end(),
                       [&](const ActionItem& item) { return actionType.IsExactly(*item.Action); });
}

void PlacementActionQueue::Clear() {
    for (const ActionItem& item : actions_) {
        Unbind(item.Action);
    }
    actions_.clear();
}

bool PlacementActionQueue::Contains(const UiActionPtr& action) const {
    return std::any_of(actions_.begin(), actions_.end(), [&](const ActionItem& item) { return item.Action == action; });
}

void PlacementActionQueue::CopyTo(std::span<UiActionPtr> array, std::int32_t index) const {
    // The negative check must come first, since the cast would turn -1 into a huge size. With 3
    // waiting actions and index 2 the array needs at least 5 slots.
    if (index < 0 || static_cast<std::size_t>(index) + actions_.size() > array.size()) {
        throw ArgumentException("Destination array is not long enough to copy all the items in the collection.",
                                "array");
    }
    auto target = array.begin() + index;
    for (const ActionItem& item : actions_) {
        *target++ = item.Action;
    }
}

bool PlacementActionQueue::Remove(const UiActionPtr& action) {
    const auto found =
        std::find_if(actions_.begin(), actions_.end(), [&](const ActionItem& item) { return item.Action == action; });
    if (found == actions_.end()) {
        return false;
    }
    // Unlinks before the erase, which destroys the list item that found points to.
    Unbind(found->Action);
    actions_.erase(found);
    return true;
}

std::vector<UiActionPtr> PlacementActionQueue::ToArray() const {
    std::vector<UiActionPtr> actions;
    actions.reserve(actions_.size());
    for (const ActionItem& item : actions_) {
        actions.push_back(item.Action);
    }
    return actions;
}

// --- runs ---

void PlacementActionQueue::Start(CancellationToken cancellationToken, CompletionCallback completionCallback) {
    // Starts no action itself; the next Update does. Called during a run, it joins that run: the
    // new callback is added to the earlier ones and all are called when the whole queue has
    // drained.
    cancellationToken_ = std::move(cancellationToken);
    started_ = true;
    if (completionCallback) {
        completionCalback_.push_back(std::move(completionCallback));
    }
}

void PlacementActionQueue::Stop() {
    if (started_) {
        SetCompleted(true);
        return;
    }
    completionCalback_.clear();
    activeActionTask_.reset();
    activeAction_.reset();
    cancellationToken_ = CancellationToken();
    actions_.clear();
}

void PlacementActionQueue::LogFailure(const std::exception_ptr& error) {
    // Rethrowing is how the stored exception's type is found out. An aggregate is flattened so
    // that each inner error gets its own log entry.
    try {
        std::rethrow_exception(error);
    } catch (const AggregateException& aggregate) {
        for (const auto& inner : aggregate.Flatten()) {
            LoggerExtensions::LogException(*logger_, inner);
        }
    } catch (...) {
        LoggerExtensions::LogException(*logger_, error);
    }
}

void PlacementActionQueue::Update() {
    if (activeActionTask_) {
        if (!activeActionTask_->IsCompleted()) {
            return;
        }
        if (activeActionTask_->IsFaulted()) {
            LogFailure(activeActionTask_->Exception());
        }
        // The finished action is released before the next one starts, as RunNext fills both fields
        // again only for a task that is still running.
        activeActionTask_.reset();
        activeAction_.reset();
    }
    RunNext();
}

void PlacementActionQueue::RunNext() {
    while (true) {
        // Tested before the token, so a run with nothing left to start ends with cancelled = false
        // even if its token has been cancelled meanwhile.
        if (actions_.empty()) {
            SetCompleted(false);
            return;
        }
        if (cancellationToken_.IsCancellationRequested()) {
            SetCompleted(true);
            return;
        }
        // The action leaves the list before it runs, so AddFirst from inside it puts the follow-up
        // next in line. The local pointer keeps it alive even if it clears the queue.
        const UiActionPtr action = std::move(actions_.front().Action);
        actions_.pop_front();
        const auto& invoked = *action;
        const std::string className = TypeNames::ShortName(typeid(invoked));
        if (const auto* taggable = dynamic_cast<const ITaggable*>(action.get())) {
            logger_->LogInformation("[Placements] Invoke {0}({1})", className, taggable->Tag());
        } else {
            logger_->LogInformation("[Placements] Invoke {0}", className);
        }
        Task<> task;
        try {
            task = action->InvokeAsync(cancellationToken_);
        } catch (const OperationCanceledException&) {
            // A cancellation thrown at the start ends the whole run and drops the waiting actions,
            // unlike the other exceptions below.
            SetCompleted(true);
            return;
        } catch (const std::exception& error) {
            logger_->LogError("[Placements] {0}", std::string(error.what()));
            // The run stays open with no active task, so the next Update moves on to the following
            // action. A task that comes back already faulted is passed over within this same step
            // instead.
            return;
        } catch (...) {
            logger_->LogError("[Placements] {0}", std::string("Unknown error"));
            return;
        }
        // A task that is not valid counts as finished work.
        if (!task.IsValid() || task.IsCompleted()) {
            if (task.IsValid() && task.IsFaulted()) {
                LogFailure(task.Exception());
            }
            continue;
        }
        activeActionTask_ = std::move(task);
        activeAction_ = action;
        return;
    }
}

// Everything is reset before the callbacks run, so a callback may add actions or call Start for a
// new run without losing them here. The callbacks are moved to a local list for the same reason:
// one registered meanwhile belongs to the new run.
void PlacementActionQueue::SetCompleted(bool cancelled) {
    std::vector<CompletionCallback> callbacks = std::move(completionCalback_);
    completionCalback_.clear();
    started_ = false;
    activeActionTask_.reset();
    activeAction_.reset();
    cancellationToken_ = CancellationToken();
    actions_.clear();
    for (const auto& callback : callbacks) {
        try {
            callback(cancelled);
        } catch (...) {
            LoggerExtensions::LogException(*logger_, std::current_exception(), tag_);
            break;
        }
    }
}

Task<> PlacementActionQueue::InvokeAsync(CancellationToken cancellationToken) {
    if (started_) {
        throw InvalidOperationException("The action queue " + tag_ + " is already running.");
    }
    // Bridges the run's cancelled flag to a task, so this queue can itself wait as an action in
    // another queue.
    TaskCompletionSource<> completion;
    Start(std::move(cancellationToken), [completion](bool cancelled) {
        if (cancelled) {
            completion.TrySetCanceled();
        } else {
            completion.TrySetResult();
        }
    });
    return completion.Task();
}

} // namespace Corvella::Tillora
