#pragma once

// The root's type-keyed registry: one object per key type, kept in the order of registration (the order the
// root disposes them in). A second registration under a key it holds is an InvalidOperationException; a
// lookup answers only the exact key type.

#include "framework/app/IServiceProvider.h"
#include "framework/core/IDisposable.h"

#include <type_traits>

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Corvella::App {

class AMServiceRegistry {
public:
    AMServiceRegistry() { order_.reserve(128); }

    template <typename T> void Register(std::shared_ptr<T> service) {
        std::shared_ptr<IDisposable> disposable;
        if constexpr (std::is_polymorphic_v<T>) {
            disposable = std::dynamic_pointer_cast<IDisposable>(service);
        }
        Register(std::type_index(typeid(T)), ServiceObject::Of<T>(std::move(service)), std::move(disposable));
    }
    // A null object is not registered. `disposable` is the object as disposable, when it is.
    void Register(std::type_index type, ServiceObject service, std::shared_ptr<IDisposable> disposable = nullptr);
    // The registration under `type` goes (nothing without one).
    void Remove(std::type_index type);
    bool Contains(std::type_index type) const { return index_.contains(type); }
    ServiceObject Find(std::type_index type) const;
    // The key types in registration order.
    const std::vector<std::type_index>& Keys() const noexcept { return order_; }
    std::vector<ServiceObject> Objects() const;
    // The disposable objects in registration order (one object registered under several keys once).
    std::vector<std::shared_ptr<IDisposable>> Disposables() const;
    void Clear();

private:
    std::vector<std::type_index> order_;
    std::unordered_map<std::type_index, ServiceObject> index_;
    std::unordered_map<std::type_index, std::shared_ptr<IDisposable>> disposables_;
};

} // namespace Corvella::App
