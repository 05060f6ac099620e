#pragma once

// A disposable callback taken from a shared pool, so that registering a callback does not allocate once the
// pool is warm. Dispose runs the callback once; after a successful run the object goes back to the pool when
// its last holder lets go. When the callback fails, the failure is passed on and the object is not reused.

#include "framework/core/IDisposable.h"
#include "framework/core/ObjectPool.h"

#include <functional>
#include <memory>

namespace Corvella {

class PooledDisposableAction final : public IDisposable {
public:
    static constexpr std::size_t MaximumRetained = 1024;

    // ArgumentNullException "callback" for an empty callback.
    static std::shared_ptr<PooledDisposableAction> Create(std::function<void()> callback);
    static ObjectPool<PooledDisposableAction>& Pool();

    PooledDisposableAction() = default;
    void Dispose() override;

private:
    static void Release(PooledDisposableAction* action);

    std::function<void()> callback_;
    bool reusable_ = false;
};

} // namespace Corvella
