#include "framework/app/ServiceProviderExtensions.h"

#include "framework/common/TypeNames.h"
#include "framework/core/Exceptions.h"

namespace Corvella {

std::shared_ptr<void> ServiceProviderExtensions::GetRequiredService(IServiceProvider& provider,
                                                                    std::type_index type) {
    auto service = provider.GetService(type);
    if (!service) {
        throw InvalidOperationException("Required service of type " + TypeNames::FullName(type) + " does not exist");
    }
    return service;
}

} // namespace Corvella
