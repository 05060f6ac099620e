#pragma once

// Shared pools of temporary lists. A list taken from a pool goes back to the same pool when done, either
// directly (pool.Return) or through a scope (ListPool<T>::GetScoped, ObjectPoolExtensions::GetScoped).
// Lists are kept warm: returning empties a list but never reduces its capacity.

#include "framework/common/ObjectPoolExtensions.h"
#include "framework/core/ObjectPool.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella {

// Makes lists with a starting capacity; on return empties them and always keeps them.
template <typename T> class ListPoolPolicy final : public IPooledObjectPolicy<std::vector<T>> {
public:
    static constexpr std::int32_t DefaultCapacity = 256;

    explicit ListPoolPolicy(std::int32_t capacity = DefaultCapacity) : capacity_(capacity < 0 ? 0 : capacity) {}

    std::unique_ptr<std::vector<T>> Create() override {
        auto list = std::make_unique<std::vector<T>>();
        list->reserve(static_cast<std::size_t>(capacity_));
        return list;
    }

    // Destroys the elements (releasing what they hold) and keeps the capacity.
    bool Return(std::vector<T>& list) override {
        list.clear();
        return true;
    }

    std::int32_t Capacity() const noexcept { return capacity_; }

private:
    std::int32_t capacity_;
};

template <typename T> class ListPool {
public:
    using Pool = ObjectPool<std::vector<T>>;

    // The process-wide pool of lists of T, made on first use. Safe from any thread.
    static Pool& Shared() {
        static Pool pool(std::make_shared<ListPoolPolicy<T>>());
        return pool;
    }

    // Takes a list from the pool; a positive capacity larger than the list's raises the list's capacity.
    static std::unique_ptr<std::vector<T>> Get(Pool& pool, std::int32_t capacity = 0) {
        auto list = pool.Get();
        if (capacity > 0 && list->capacity() < static_cast<std::size_t>(capacity)) {
            list->reserve(static_cast<std::size_t>(capacity));
        }
        return list;
    }

    // A list from the shared pool in a scope that gives it back when the scope ends.
    static ObjectPoolDisposable<std::vector<T>> GetScoped(std::int32_t capacity = 0) {
        return ObjectPoolDisposable<std::vector<T>>(Shared(), Get(Shared(), capacity));
    }
};

} // namespace Corvella
