#pragma once

#include "framework/app/IAsyncActionQueue.h"
#include "framework/core/TaskUtilities.h"

#include <memory>

namespace Corvella {

struct AsyncActionQueueExtensions {
    // Whether Find returned an action.
    static bool Contains(IAsyncActionQueue& queue, const AsyncActionPredicate& predicate) {
        return queue.Find(predicate) != nullptr;
    }

    // Submits without waiting for the task; its failure goes to the unobserved-error handler, a cancellation
    // is dropped. The errors of the submission itself (full queue, disposed queue) are raised.
    template <typename A>
    static void Add(IAsyncActionQueue& queue, std::shared_ptr<A> action, CancellationToken cancellationToken = {}) {
        Forget(queue.InvokeAsync(std::move(action), std::move(cancellationToken)));
    }
};

} // namespace Corvella
