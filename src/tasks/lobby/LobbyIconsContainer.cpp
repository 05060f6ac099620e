/*
 * Scans the registered container's entries in order for a feature tag.
 */
#include "tasks/lobby/LobbyIconsContainer.h"

namespace Corvella::Tillora {

bool LobbyIconsContainer::TryGetIconSceneItem(const std::string& featureTag, Engine::GameObject*& item) {
    item = nullptr;
    LobbyIconsContainer* container = instance_.Get();
    if (!container) {
        return false;
    }
    for (const UIFeatureIconData& icon : container->featureIcons) {
        if (icon.featureTag == featureTag) {
            item = icon.sceneItem.Get();
            // The first match decides: when its object is gone, a later entry with the same tag
            // isn't tried.
            return item != nullptr;
        }
    }
    return false;
}

} // namespace Corvella::Tillora
