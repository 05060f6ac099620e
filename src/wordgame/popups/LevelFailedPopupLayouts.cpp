/*
 * Registers a builder that fills the button reference from the layout data and hands the popup its
 * services.
 */
#include "wordgame/popups/LevelFailedPopupLayouts.h"

#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora {

using Popups::PopupLayouts;

void LevelFailedPopupLayouts::Register(Engine::UI::UILayoutLoader& loader,
                                       std::function<LevelFailedPopupServices()> source) {
    // The lambda keeps its own copy of source because it runs at later builds, after Register has
    // returned. With an empty source the popup keeps its default services, where PlayOn needs no
    // life and LeaveLevel does nothing.
    PopupLayouts::Register<LevelFailedPopup>(loader, "LevelFailedPopup",
                                             [source](LevelFailedPopup& popup, Engine::GameObject& go,
                                                      const nlohmann::json& c, const PopupLayouts::Later& later) {
                                                 PopupLayouts::Reference(go, c, "_yesButton", later, popup._yesButton);
                                                 if (source) {
                                                     popup.SetServices(source());
                                                 }
                                             });
}

} // namespace Corvella::Tillora
