#include "ui/effects/SceneOperationRegistry.h"

namespace Corvella::Effects {

bool SceneOperationRegistry::IsRegistered(std::string_view name) const {
    return entries_.find(name) != entries_.end();
}

bool SceneOperationRegistry::TryInvoke(std::string_view name, Engine::Object& target) const {
    const auto it = entries_.find(name);
    if (it == entries_.end()) {
        return false;
    }
    for (const auto& entry : it->second) {
        if (entry(target)) {
            return true;
        }
    }
    return false;
}

} // namespace Corvella::Effects
