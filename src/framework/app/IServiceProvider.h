#pragma once

// Service lookup by type identity. A non-null result of GetService(typeid(T)) points at a T.

#include <memory>
#include <typeindex>

namespace Corvella {

class IServiceProvider {
public:
    virtual ~IServiceProvider() = default;
    // The service registered for `type`, or null when there is none.
    virtual std::shared_ptr<void> GetService(std::type_index type) = 0;
};

} // namespace Corvella
