/*
 * Looks up a service by its type; an unregistered type gives null.
 */
#include "framework/states/ServiceProvider.h"

namespace Corvella::States {

std::shared_ptr<void> ServiceRegistry::GetService(std::type_index type) {
    const auto it = services_.find(type);
    return it == services_.end() ? nullptr : it->second;
}

} // namespace Corvella::States
