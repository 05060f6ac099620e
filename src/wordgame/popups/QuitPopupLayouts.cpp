/*
 * Registers a builder for each of the three leave-or-exit popups with the layout loader. When a
 * template names one of these components, its builder wires the JSON members into the popup's
 * fields and then hands over the services. The builders share no state beyond the services bundle,
 * which each captures by value, so Register's own argument need not outlive the call.
 */
#include "wordgame/popups/QuitPopupLayouts.h"

#include "wordgame/popups/AreYouSureLooseProgressPopup.h"
#include "wordgame/popups/ExitGamePopup.h"
#include "wordgame/popups/QuitGamePopup.h"

#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora {

using Popups::PopupLayouts;

namespace {

// An optional text member; anything but a text fails the template.
void Text(const nlohmann::json& component, const char* key, std::string& target) {
    const auto found = component.find(key);
    if (found == component.end()) {
        // A missing key leaves the target untouched, so the default from the popup's class stays
        // in force.
        return;
    }
    if (!found->is_string()) {
        // The get below needs a string, so a number or null in the template has to stop here.
        PopupLayouts::Fail(key, "is not a text");
    }
    target = found->get<std::string>();
}

} // namespace

void QuitPopupLayouts::Register(Engine::UI::UILayoutLoader& loader, QuitPopupServices services) {
    // The names passed to Reference and Text are the template's JSON keys, so renaming one here
    // breaks the templates that use it.
    PopupLayouts::Register<QuitGamePopup>(
        loader, "QuitGamePopup",
        [services](QuitGamePopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_quitButton", later, popup._quitButton);
            PopupLayouts::Reference(go, c, "_keepButton", later, popup._keepButton);
            PopupLayouts::Reference(go, c, "_iconImage", later, popup._iconImage);
            PopupLayouts::Reference(go, c, "_text", later, popup._text);
            PopupLayouts::Reference(go, c, "_iconText", later, popup._iconText);
            // This field holds a game object rather than a component of one, hence Object with a
            // setter. The setter captures the popup by reference, so the popup must still exist
            // when it runs.
            PopupLayouts::Object(go, c, "_hearthHandler", later,
                                 [&popup](Engine::GameObject& object) { popup._hearthHandler.Reset(&object); });
            Text(c, "_brokenHeartSprite", popup._brokenHeartSprite);
            Text(c, "backSceneOnQuit", popup.backSceneOnQuit);
            // The popup gets a copy of the bundle as it was at registration. Its shared pointers
            // still lead to the same objects, but a member replaced later in the caller's bundle
            // does not reach popups built from here.
            popup.SetServices(services);
        });
    PopupLayouts::Register<AreYouSureLooseProgressPopup>(
        loader, "AreYouSureLooseProgressPopup",
        [services](AreYouSureLooseProgressPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_quitButton", later, popup._quitButton);
            PopupLayouts::Reference(go, c, "_keepButton", later, popup._keepButton);
            popup.SetServices(services);
        });
    PopupLayouts::Register<ExitGamePopup>(loader, "ExitGamePopup",
                                          [services](ExitGamePopup& popup, Engine::GameObject& go,
                                                     const nlohmann::json& c, const PopupLayouts::Later& later) {
                                              PopupLayouts::Reference(go, c, "_yesButton", later, popup._yesButton);
                                              PopupLayouts::Reference(go, c, "_noButton", later, popup._noButton);
                                              popup.SetServices(services);
                                          });
}

} // namespace Corvella::Tillora
