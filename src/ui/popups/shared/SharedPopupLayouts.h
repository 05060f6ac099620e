#pragma once

// The layout components of the shared popups (resources/layouts/<key>.json) and the small readers they
// share. RegisterAll adds every popup class of this library to a loader with the services they use.

#include "ui/popups/shared/SharedPopupServices.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Corvella::Tillora {

struct SharedPopupLayouts {
    // The object the member `key` names (absent: nothing), kept in `target`.
    static void ObjectRef(Engine::GameObject& go, const nlohmann::json& component, const char* key,
                          const Popups::PopupLayouts::Later& later, Engine::ObjectPtr<Engine::GameObject>& target);
    // A text member (absent: unchanged); InvalidDataException when it is not a text.
    static void Text(const nlohmann::json& component, const char* key, std::string& target);
    // A number member (absent: unchanged); InvalidDataException when it is not a number.
    static void Number(const nlohmann::json& component, const char* key, float& target);

    static void RegisterAll(Engine::UI::UILayoutLoader& loader, SharedPopupServicesPtr services);
};

} // namespace Corvella::Tillora
