/*
 * Supplies reusable strings for building text: the policy makes and resets them, and the pool
 * functions hand them out, directly or in a scope.
 */
#include "framework/common/StringBuilderPool.h"

namespace Corvella {

std::unique_ptr<std::string> StringBuilderPolicy::Create() {
    auto builder = std::make_unique<std::string>();
    builder->reserve(InitialCapacity);
    return builder;
}

bool StringBuilderPolicy::Return(std::string& builder) {
    // The limit is on capacity, not length, so a builder that once grew large is dropped even when
    // it holds little text now.
    if (builder.capacity() > MaximumRetainedCapacity) {
        return false;
    }
    builder.clear();
    return true;
}

StringBuilderPool::Pool& StringBuilderPool::Shared() {
    static Pool pool(std::make_shared<StringBuilderPolicy>());
    return pool;
}

std::unique_ptr<std::string> StringBuilderPool::Get(Pool& pool, std::int32_t capacity) {
    auto builder = pool.Get();
    if (capacity > static_cast<std::int32_t>(StringBuilderPolicy::InitialCapacity)) {
        builder->reserve(static_cast<std::size_t>(capacity));
    }
    return builder;
}

ObjectPoolDisposable<std::string> StringBuilderPool::GetScoped(std::int32_t capacity) {
    return ObjectPoolDisposable<std::string>(Shared(), Get(Shared(), capacity));
}

} // namespace Corvella
