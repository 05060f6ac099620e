/*
 * Keeps services by key type in three containers that have to change together: index_ has the
 * objects, order_ the keys as they came, and disposables_ just the keys whose object can be
 * disposed. Register, Remove and Clear update them, while Objects and Disposables walk order_ and
 * return copies that outlast later changes.
 */
#include "app/root/AMServiceRegistry.h"

#include "framework/core/Exceptions.h"

namespace Corvella::App {

void AMServiceRegistry::Register(std::type_index type, ServiceObject service, std::shared_ptr<IDisposable> disposable) {
    if (!service) {
        return;
    }
    // Tested before a container is touched, so the throw leaves the registry as it was. A null
    // service has already returned by then, even under a key that is held.
    if (index_.contains(type)) {
        throw InvalidOperationException(std::string("A service is already registered under ") + type.name());
    }
    index_.emplace(type, std::move(service));
    if (disposable) {
        disposables_.emplace(type, std::move(disposable));
    }
    order_.push_back(type);
}

void AMServiceRegistry::Remove(std::type_index type) {
    if (index_.erase(type) == 0) {
        return;
    }
    disposables_.erase(type);
    std::erase(order_, type);
}

ServiceObject AMServiceRegistry::Find(std::type_index type) const {
    const auto found = index_.find(type);
    return found == index_.end() ? ServiceObject{} : found->second;
}

std::vector<ServiceObject> AMServiceRegistry::Objects() const {
    std::vector<ServiceObject> out;
    out.reserve(order_.size());
    for (const auto& type : order_) {
        // at() relies on each key in order_ being in index_ too.
        out.push_back(index_.at(type));
    }
    return out;
}

std::vector<std::shared_ptr<IDisposable>> AMServiceRegistry::Disposables() const {
    std::vector<std::shared_ptr<IDisposable>> out;
    for (const auto& type : order_) {
        const auto found = disposables_.find(type);
        if (found == disposables_.end()) {
            continue;
        }
        bool seen = false;
        // Compares addresses: one object registered under A and C, with another under B, is listed
        // once, at A's place.
        for (const auto& d : out) {
            seen = seen || d.get() == found->second.get();
        }
        if (!seen) {
            out.push_back(found->second);
        }
    }
    return out;
}

void AMServiceRegistry::Clear() {
    order_.clear();
    index_.clear();
    disposables_.clear();
}

} // namespace Corvella::App
