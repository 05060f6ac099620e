#pragma once

// A plain type-keyed service provider that keeps the type of every registration, for composing a set of
// services (an application's, a state machine's, a test's):
//
//   ServiceRegistry services;
//   services.Add<IUpdateProvider>(dispatcher).Add<Logging::ILoggerFactory>(loggerFactory);

#include "framework/app/IServiceProvider.h"

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace Corvella {

class ServiceRegistry final : public IServiceProvider {
public:
    // Makes `service` the answer for T (a later Add replaces it).
    template <typename T> ServiceRegistry& Add(std::shared_ptr<T> service) {
        return Add(std::type_index(typeid(T)), ServiceObject::Of<T>(std::move(service)));
    }
    // Makes `service` the answer for `type`, whatever it was registered as: a typed lookup of `type` then
    // finds nothing when the two differ.
    ServiceRegistry& Add(std::type_index type, ServiceObject service);

    ServiceObject GetServiceObject(std::type_index type) override;
    std::shared_ptr<void> GetService(std::type_index type) override { return GetServiceObject(type).Pointer(); }

private:
    std::unordered_map<std::type_index, ServiceObject> services_;
};

// The provider without services: every lookup answers none. Used where no better provider is at hand.
class NullServiceProvider final : public IServiceProvider {
public:
    static NullServiceProvider& Instance() noexcept;
    static std::shared_ptr<NullServiceProvider> Shared();

    ServiceObject GetServiceObject(std::type_index) override { return {}; }
    std::shared_ptr<void> GetService(std::type_index) override { return nullptr; }
};

} // namespace Corvella
