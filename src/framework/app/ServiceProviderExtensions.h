#pragma once

// Typed service lookup:
//
//   auto updates = ServiceProviderExtensions::GetRequiredService<IUpdateProvider>(provider);

#include "framework/app/IServiceProvider.h"

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Corvella {

struct ServiceProviderExtensions {
    // The provider's service for T, or null when it has none.
    template <typename T> static std::shared_ptr<T> GetService(IServiceProvider& provider) {
        return std::static_pointer_cast<T>(provider.GetService(std::type_index(typeid(T))));
    }

    // InvalidOperationException "Required service of type {0} does not exist" ({0}: the type's name) when
    // the provider has none.
    static std::shared_ptr<void> GetRequiredService(IServiceProvider& provider, std::type_index type);

    template <typename T> static std::shared_ptr<T> GetRequiredService(IServiceProvider& provider) {
        return std::static_pointer_cast<T>(GetRequiredService(provider, std::type_index(typeid(T))));
    }
};

} // namespace Corvella
