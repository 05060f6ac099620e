/*
 * Stateless helpers that view controllers use while waking to look for a template loader, and to
 * report when no view can be found.
 */
#include "framework/views/ViewControllerSupport.h"

#include "framework/common/TypeNames.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace Corvella::Mvc {

void ViewControllerSupport::WarnNoView(const Engine::Component& controller, std::type_index viewType) {
    const auto* go = controller.GetGameObject();
    // Falls back to the component's own name when it has no game object.
    Engine::Debug::LogWarning("View controller " + (go ? go->Name() : controller.Name()) +
                                  " does not have a view attached (" + TypeNames::ShortName(viewType) + " expected).",
                              &controller);
}

IPrefabInstanceSource* ViewControllerSupport::FindLoader(const Engine::Component& controller, bool addressableOnly) {
    for (auto* loader : controller.GetComponents<IPrefabInstanceSource>()) {
        // With addressableOnly set, loaders that are not addressable are skipped, so a later
        // component can be the match.
        if (!addressableOnly || loader->IsAddressable()) {
            return loader;
        }
    }
    return nullptr;
}

Engine::Component* ViewControllerSupport::AsComponent(IPrefabInstanceSource* loader) {
    // Gives null for a loader that is not an engine component.
    return dynamic_cast<Engine::Component*>(loader);
}

} // namespace Corvella::Mvc
