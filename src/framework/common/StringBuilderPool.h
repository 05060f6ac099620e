#pragma once

// The shared pool of string builders (std::string used as a builder). New builders start with 256
// characters of capacity; a builder that grew beyond 4096 characters is dropped on return so that one huge
// text does not stay in memory; any other is emptied and kept. Safe from any thread.

#include "framework/common/ObjectPoolExtensions.h"
#include "framework/core/ObjectPool.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella {

class StringBuilderPolicy final : public IPooledObjectPolicy<std::string> {
public:
    static constexpr std::size_t InitialCapacity = 256;
    static constexpr std::size_t MaximumRetainedCapacity = 4096;

    std::unique_ptr<std::string> Create() override;
    bool Return(std::string& builder) override;
};

class StringBuilderPool {
public:
    using Pool = ObjectPool<std::string>;

    static Pool& Shared();

    // Takes a builder; a capacity above 256 makes sure the builder holds at least that many characters.
    static std::unique_ptr<std::string> Get(Pool& pool, std::int32_t capacity = 0);
    // A builder from the shared pool in a scope that gives it back when the scope ends.
    static ObjectPoolDisposable<std::string> GetScoped(std::int32_t capacity = 0);
};

} // namespace Corvella
