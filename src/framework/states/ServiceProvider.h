#pragma once

// Service lookup by type identity, as the state machines and their contexts use it.
//
//   auto factory = ServiceProviderExtensions::GetRequiredService<IStateFactory>(provider);
//
// A provider hands out services as shared pointers; a non-null result of GetService(typeid(T)) points at a T.

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace Corvella::States {

class IServiceProvider {
public:
    virtual ~IServiceProvider() = default;
    // The service registered for `type`, or null when there is none.
    virtual std::shared_ptr<void> GetService(std::type_index type) = 0;
};

struct ServiceProviderExtensions {
    template <typename T> static std::shared_ptr<T> GetService(IServiceProvider& provider) {
        return std::static_pointer_cast<T>(provider.GetService(std::type_index(typeid(T))));
    }

    // The service; InvalidOperationException "Required service of type {0} does not exist" when it is missing.
    static std::shared_ptr<void> GetRequiredService(IServiceProvider& provider, std::type_index type);

    template <typename T> static std::shared_ptr<T> GetRequiredService(IServiceProvider& provider) {
        return std::static_pointer_cast<T>(GetRequiredService(provider, std::type_index(typeid(T))));
    }
};

// A plain type-keyed registry. Add<T>(service) makes `service` the answer for T (a later Add replaces it).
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
