/*
 * Keeps services in a hash map under the type they were added for and hands out copies of the
 * entries.
 */
#include "framework/app/ServiceRegistry.h"

namespace Corvella {

ServiceRegistry& ServiceRegistry::Add(std::type_index type, ServiceObject service) {
    services_.insert_or_assign(type, std::move(service));
    return *this;
}

ServiceObject ServiceRegistry::GetServiceObject(std::type_index type) {
    const auto it = services_.find(type);
    return it == services_.end() ? ServiceObject{} : it->second;
}

NullServiceProvider& NullServiceProvider::Instance() noexcept {
    // Never destroyed: it may be asked while other statics are torn down.
    static auto* instance = new NullServiceProvider();
    return *instance;
}

std::shared_ptr<NullServiceProvider> NullServiceProvider::Shared() {
    // Aliasing an empty shared_ptr gives a non-null pointer without ownership, so letting go of
    // the last copy never deletes the static object.
    return std::shared_ptr<NullServiceProvider>(std::shared_ptr<NullServiceProvider>{}, &Instance());
}

} // namespace Corvella
