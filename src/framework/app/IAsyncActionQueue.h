#pragma once

// A queue of asynchronous actions. Callers submit an action with a token and get back a task with the
// action's outcome; the queue decides when the action starts.

#include "framework/app/IAsyncAction.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Task.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Corvella {

class IActionQueueItem;
namespace Logging {
class ILogger;
}

using AsyncActionPredicate = std::function<bool(const IAsyncActionBase&)>;

class IAsyncActionQueue {
public:
    virtual ~IAsyncActionQueue() = default;

    // The first waiting action that matches (in queue order), else the first running one, else null.
    virtual std::shared_ptr<IAsyncActionBase> Find(const AsyncActionPredicate& predicate) = 0;

    // Submits the action. ArgumentNullException "action" for a null action. The call itself fails when the
    // queue refuses the action (disposed, full); otherwise the task ends with the action's result, failure or
    // cancellation, and never completes inline on the thread that finished the action.
    template <typename A>
    requires std::is_base_of_v<IAsyncAction<typename A::ResultType>, A> Task<typename A::ResultType>
    InvokeAsync(std::shared_ptr<A> action, CancellationToken cancellationToken = {});

    virtual std::string ToString() const = 0;

protected:
    // Queues that run actions at once, without an item (NullActionQueue).
    virtual bool InvokesDirectly() const noexcept { return false; }
    // The logger the queue's items log with.
    virtual std::shared_ptr<Logging::ILogger> ItemLogger() const = 0;
    // Adds a new item (see AsyncActionQueue). Not called by direct queues.
    virtual void AddItem(const std::shared_ptr<IActionQueueItem>& item, const CancellationToken& cancellationToken) = 0;
};

} // namespace Corvella

#include "framework/app/AsyncActionQueueItem.h"

namespace Corvella {

template <typename A>
requires std::is_base_of_v<IAsyncAction<typename A::ResultType>, A> Task<typename A::ResultType>
IAsyncActionQueue::InvokeAsync(std::shared_ptr<A> action, CancellationToken cancellationToken) {
    using T = typename A::ResultType;
    if (!action) {
        throw ArgumentNullException("action");
    }
    std::shared_ptr<IAsyncAction<T>> typed = std::move(action);
    if (InvokesDirectly()) {
        return typed->InvokeAsync(std::move(cancellationToken));
    }
    auto item = std::make_shared<ActionQueueItem<T>>(ItemLogger(), std::move(typed));
    AddItem(item, cancellationToken);
    return item->TypedTask();
}

} // namespace Corvella
