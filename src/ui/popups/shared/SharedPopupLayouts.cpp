/*
 * Reads optional members of a layout's JSON component into a popup's fields and registers the
 * shared popup classes with a layout loader. The readers leave the field untouched when the key is
 * absent, so a default set beforehand survives, while a value of the wrong type is handed to
 * PopupLayouts::Fail.
 */
#include "ui/popups/shared/SharedPopupLayouts.h"

#include "ui/popups/shared/ComingSoonPopup.h"
#include "ui/popups/shared/CreditsPopup.h"
#include "ui/popups/shared/GameTooltipPopup.h"
#include "ui/popups/shared/GenericGiftPopup.h"
#include "ui/popups/shared/InviteFriendGiftsPopup.h"
#include "ui/popups/shared/LoadingPopup.h"
#include "ui/popups/shared/ProductPurchaseFailedPopup.h"
#include "ui/popups/shared/RateUsPopup.h"
#include "ui/popups/shared/StoryItemFoundPopup.h"
#include "ui/popups/shared/TilesStylePopup.h"

namespace Corvella::Tillora {

void SharedPopupLayouts::ObjectRef(Engine::GameObject& go, const nlohmann::json& component, const char* key,
                                   const Popups::PopupLayouts::Later& later,
                                   Engine::ObjectPtr<Engine::GameObject>& target) {
    // The callback holds `target` by reference, so the field must stay alive and at the same
    // address until the callback has run.
    Popups::PopupLayouts::Object(go, component, key, later,
                                 [&target](Engine::GameObject& object) { target.Reset(&object); });
}

void SharedPopupLayouts::Text(const nlohmann::json& component, const char* key, std::string& target) {
    if (!component.contains(key)) {
        return;
    }
    // A key present with a JSON null counts as a wrong type here, not as absent.
    if (!component.at(key).is_string()) {
        Popups::PopupLayouts::Fail(key, "a text is expected");
    }
    target = component.at(key).get<std::string>();
}

void SharedPopupLayouts::Number(const nlohmann::json& component, const char* key, float& target) {
    if (!component.contains(key)) {
        return;
    }
    // Integers and fractions both pass, so 3 is stored as 3.0f, but the quoted text "3" fails.
    if (!component.at(key).is_number()) {
        Popups::PopupLayouts::Fail(key, "a number is expected");
    }
    target = component.at(key).get<float>();
}

// Each popup that takes `services` gets its own copy of the shared pointer, so all of them work on
// one services object.
void SharedPopupLayouts::RegisterAll(Engine::UI::UILayoutLoader& loader, SharedPopupServicesPtr services) {
    StoryItemFoundPopup::Register(loader, services);
    GenericGiftPopup::Register(loader);
    RateUsPopup::Register(loader, services);
    TilesStylePopup::Register(loader, services);
    LoadingPopup::Register(loader);
    ComingSoonPopup::Register(loader);
    InviteFriendGiftsPopup::Register(loader, services);
    GameTooltipPopup::Register(loader);
    CreditsPopup::Register(loader);
    ProductPurchaseFailedPopup::Register(loader, services);
}

} // namespace Corvella::Tillora
