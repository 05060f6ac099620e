#pragma once

// A disposable callback taken from a pool, so that registering a callback does not allocate once the pool is
// warm. Dispose runs the callback once; after a successful run the object goes back to the pool it came from
// when its last holder lets go. When the callback fails, the failure is passed on and the object is not
// reused. Every action keeps its pool alive, so the shared pool outlives the last action even when that one
// is let go while the process shuts down.

#include "framework/core/IDisposable.h"
#include "framework/core/ObjectPool.h"

#include <functional>
#include <memory>

namespace Corvella {

class PooledDisposableAction final : public IDisposable {
public:
    using Pool = ObjectPool<PooledDisposableAction>;
    static constexpr std::size_t MaximumRetained = 1024;

    // From the shared pool. ArgumentNullException "callback" for an empty callback.
    static std::shared_ptr<PooledDisposableAction> Create(std::function<void()> callback);
    // From `pool`; ArgumentNullException "pool" when there is none.
    static std::shared_ptr<PooledDisposableAction> Create(std::function<void()> callback, std::shared_ptr<Pool> pool);
    // The shared pool: creates on demand, keeps every returned object (up to MaximumRetained idle ones).
    static const std::shared_ptr<Pool>& SharedPool();

    PooledDisposableAction() = default;
    void Dispose() override;

private:
    static void Release(PooledDisposableAction* action, Pool& pool);

    std::function<void()> callback_;
    bool reusable_ = false;
};

} // namespace Corvella
