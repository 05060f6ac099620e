#pragma once

// What both view controllers share: the console warning of a controller without a view, and the template
// loader on a controller's object.

#include "framework/views/IPrefabInstanceSource.h"
#include "platform/engine/Component.h"

#include <string>
#include <typeindex>

namespace Corvella::Mvc {

struct ViewControllerSupport {
    // "View controller <object> does not have a view attached (<view type> expected)." to the console.
    static void WarnNoView(const Engine::Component& controller, std::type_index viewType);
    // The first template loader on the controller's object (only addressable ones when asked), or none.
    static IPrefabInstanceSource* FindLoader(const Engine::Component& controller, bool addressableOnly);
    // The loader as the engine object it is (to test whether it still exists).
    static Engine::Component* AsComponent(IPrefabInstanceSource* loader);
};

} // namespace Corvella::Mvc
