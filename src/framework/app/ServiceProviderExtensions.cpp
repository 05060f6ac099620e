/*
 * Holds the part of the typed lookup that needs no template: it turns an empty answer into an
 * exception and builds the cast error raised when the object found has another type.
 */
#include "framework/app/ServiceProviderExtensions.h"

#include "framework/common/TypeNames.h"
#include "framework/core/Exceptions.h"

namespace Corvella {

ServiceObject ServiceProviderExtensions::GetRequiredService(IServiceProvider& provider, std::type_index type) {
    auto service = provider.GetServiceObject(type);
    if (!service) {
        throw InvalidOperationException("Required service of type " + TypeNames::FullName(type) + " does not exist");
    }
    return service;
}

void ServiceProviderExtensions::ThrowInvalidCast(std::type_index from, std::type_index to) {
    throw InvalidCastException("Unable to cast object of type '" + TypeNames::FullName(from) + "' to type '" +
                               TypeNames::FullName(to) + "'.");
}

} // namespace Corvella
