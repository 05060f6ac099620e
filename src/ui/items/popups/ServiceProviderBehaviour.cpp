/*
 * Looks the root up again on each call and caches nothing, so a lookup that came back empty can
 * succeed later.
 */
#include "ui/items/popups/ServiceProviderBehaviour.h"

#include "framework/app/EngineApplicationRoot.h"

namespace Corvella::Tillora {

ServiceObject ServiceProviderBehaviour::GetServiceObject(std::type_index type) {
    EngineApplicationRoot* root = EngineApplicationRoot::Instance();
    return root != nullptr ? root->GetServiceObject(type) : ServiceObject();
}

} // namespace Corvella::Tillora
