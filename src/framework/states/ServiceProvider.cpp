#include "framework/states/ServiceProvider.h"

#include "framework/core/Exceptions.h"
#include "framework/states/TypeNames.h"

namespace Corvella::States {

std::shared_ptr<void> ServiceProviderExtensions::GetRequiredService(IServiceProvider& provider, std::type_index type) {
    auto service = provider.GetService(type);
    if (!service) {
        throw InvalidOperationException("Required service of type " + TypeNames::FullName(type) + " does not exist");
    }
    return service;
}

std::shared_ptr<void> ServiceRegistry::GetService(std::type_index type) {
    const auto it = services_.find(type);
    return it == services_.end() ? nullptr : it->second;
}

} // namespace Corvella::States
