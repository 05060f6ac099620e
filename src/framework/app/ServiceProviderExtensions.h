#pragma once

// Typed service lookup:
//
//   auto updates = ServiceProviderExtensions::GetRequiredService<IUpdateProvider>(provider);

#include "framework/app/IServiceProvider.h"

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Corvella {

struct ServiceProviderExtensions {
    // The provider's service for T, or null when it has none or the object it answers is not a T.
    template <typename T> static std::shared_ptr<T> GetService(IServiceProvider& provider) {
        return provider.GetServiceObject(std::type_index(typeid(T))).template As<T>();
    }

    // InvalidOperationException "Required service of type {0} does not exist" ({0}: the type's name) when
    // the provider has none.
    static ServiceObject GetRequiredService(IServiceProvider& provider, std::type_index type);

    // As above; InvalidCastException when the object the provider answers is not a T.
    template <typename T> static std::shared_ptr<T> GetRequiredService(IServiceProvider& provider) {
        const std::type_index type(typeid(T));
        const ServiceObject service = GetRequiredService(provider, type);
        auto typed = service.template As<T>();
        if (!typed) {
            ThrowInvalidCast(service.Type(), type);
        }
        return typed;
    }

private:
    [[noreturn]] static void ThrowInvalidCast(std::type_index from, std::type_index to);
};

} // namespace Corvella
