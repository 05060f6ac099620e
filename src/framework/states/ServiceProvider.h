#pragma once

// Service lookup by type identity, as the state machines and their contexts use it:
//
//   auto factory = ServiceProviderExtensions::GetRequiredService<IStateFactory>(provider);
//
// The provider interface and the typed lookups are the application's own; ServiceRegistry is a plain
// type-keyed provider for composing a machine's services (and for tests).

#include "framework/app/IServiceProvider.h"
#include "framework/app/ServiceProviderExtensions.h"

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace Corvella::States {

using Corvella::IServiceProvider;
using Corvella::ServiceProviderExtensions;

// Add<T>(service) makes `service` the answer for T (a later Add replaces it).
class ServiceRegistry final : public IServiceProvider {
public:
    template <typename T> ServiceRegistry& Add(std::shared_ptr<T> service) {
        services_[std::type_index(typeid(T))] = std::move(service);
        return *this;
    }

    std::shared_ptr<void> GetService(std::type_index type) override;

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

} // namespace Corvella::States
