#include "framework/app/PooledDisposableAction.h"

#include "framework/core/Exceptions.h"

#include <utility>

namespace Corvella {

ObjectPool<PooledDisposableAction>& PooledDisposableAction::Pool() {
    static ObjectPool<PooledDisposableAction> pool(std::make_shared<DefaultPooledObjectPolicy<PooledDisposableAction>>(),
                                                   MaximumRetained);
    return pool;
}

std::shared_ptr<PooledDisposableAction> PooledDisposableAction::Create(std::function<void()> callback) {
    if (!callback) {
        throw ArgumentNullException("callback");
    }
    auto action = Pool().Get();
    action->callback_ = std::move(callback);
    action->reusable_ = false;
    return std::shared_ptr<PooledDisposableAction>(action.release(), &PooledDisposableAction::Release);
}

void PooledDisposableAction::Dispose() {
    if (auto callback = std::exchange(callback_, {})) {
        callback(); // a failure leaves the object out of the pool
        reusable_ = true;
    }
}

void PooledDisposableAction::Release(PooledDisposableAction* action) {
    std::unique_ptr<PooledDisposableAction> owned(action);
    if (owned->reusable_) {
        owned->reusable_ = false;
        Pool().Return(std::move(owned));
    }
}

} // namespace Corvella
