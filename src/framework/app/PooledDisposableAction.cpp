#include "framework/app/PooledDisposableAction.h"

#include "framework/core/Exceptions.h"

#include <utility>

namespace Corvella {

const std::shared_ptr<PooledDisposableAction::Pool>& PooledDisposableAction::SharedPool() {
    // Destroyed at exit like any static, but an action still alive then holds a reference of its own.
    static const auto pool =
        std::make_shared<Pool>(std::make_shared<DefaultPooledObjectPolicy<PooledDisposableAction>>(), MaximumRetained);
    return pool;
}

std::shared_ptr<PooledDisposableAction> PooledDisposableAction::Create(std::function<void()> callback) {
    return Create(std::move(callback), SharedPool());
}

std::shared_ptr<PooledDisposableAction> PooledDisposableAction::Create(std::function<void()> callback,
                                                                       std::shared_ptr<Pool> pool) {
    if (!callback) {
        throw ArgumentNullException("callback");
    }
    if (!pool) {
        throw ArgumentNullException("pool");
    }
    auto action = pool->Get();
    action->callback_ = std::move(callback);
    action->reusable_ = false;
    // The deleter owns the object from here on (it also runs when making the handle fails).
    return std::shared_ptr<PooledDisposableAction>(
        action.release(), [pool = std::move(pool)](PooledDisposableAction* released) { Release(released, *pool); });
}

void PooledDisposableAction::Dispose() {
    if (auto callback = std::exchange(callback_, {})) {
        callback(); // a failure leaves the object out of the pool
        reusable_ = true;
    }
}

void PooledDisposableAction::Release(PooledDisposableAction* action, Pool& pool) {
    std::unique_ptr<PooledDisposableAction> owned(action);
    if (owned->reusable_) {
        owned->reusable_ = false;
        try {
            pool.Return(std::move(owned));
        } catch (...) {
            // Not kept for reuse: the object is simply freed.
        }
    }
}

} // namespace Corvella
