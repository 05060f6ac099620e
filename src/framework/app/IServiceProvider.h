#pragma once

// Service lookup by type identity. An answer carries the type its object was registered as, so that a typed
// lookup (ServiceProviderExtensions) hands out an object only as the type it really is:
//
//   ServiceObject GetServiceObject(std::type_index type) override { return registry_.GetServiceObject(type); }

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Corvella {

// One answer of a provider: the object (or nothing) and the type it was registered as.
class ServiceObject {
public:
    ServiceObject() = default;

    // An object registered as T (null gives the empty answer).
    template <typename T> static ServiceObject Of(std::shared_ptr<T> object) {
        ServiceObject answer;
        if (object) {
            answer.type_ = std::type_index(typeid(T));
            answer.object_ = std::move(object);
        }
        return answer;
    }
    // An untyped object whose provider vouches that it is of `type`.
    static ServiceObject Declared(std::shared_ptr<void> object, std::type_index type) {
        ServiceObject answer;
        if (object) {
            answer.type_ = type;
            answer.object_ = std::move(object);
        }
        return answer;
    }

    explicit operator bool() const noexcept { return object_ != nullptr; }
    const std::shared_ptr<void>& Pointer() const noexcept { return object_; }
    // The type the object was registered as; typeid(void) for the empty answer.
    std::type_index Type() const noexcept { return type_; }

    // The object as a T, or null when there is none or it was registered as another type.
    template <typename T> std::shared_ptr<T> As() const noexcept {
        if (!object_ || type_ != std::type_index(typeid(T))) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(object_);
    }

private:
    std::shared_ptr<void> object_;
    std::type_index type_ = std::type_index(typeid(void));
};

class IServiceProvider {
public:
    virtual ~IServiceProvider() = default;

    // The service registered for `type` with the type it was registered as; empty when there is none.
    // Providers that keep their registrations typed (ServiceRegistry) override this. The default takes the
    // untyped answer of GetService as being of `type`.
    virtual ServiceObject GetServiceObject(std::type_index type) {
        return ServiceObject::Declared(GetService(type), type);
    }

    // The same object without its type, or null when there is none.
    virtual std::shared_ptr<void> GetService(std::type_index type) = 0;
};

} // namespace Corvella
