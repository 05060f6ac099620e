/*
 * Teaches the layout loader to build the two moves popups by registering a filler callback for
 * each component name. A callback binds the popup's widget fields to paths read from the
 * component's JSON, and the out-of-moves one also hands over the source of its services.
 */
#include "wordgame/moves/MovesPopupLayouts.h"

#include "wordgame/moves/ExtraMovesPopup.h"

#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora {

using Popups::PopupLayouts;

void MovesPopupLayouts::Register(Engine::UI::UILayoutLoader& loader,
                                 std::function<OutOfMovesPopupServices()> services) {
    PopupLayouts::Register<OutOfMovesPopup>(
        loader, "OutOfMovesPopup",
        [services](OutOfMovesPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            // The string is both the JSON key and the field's name, so renaming one means changing
            // the layouts too.
            PopupLayouts::Reference(go, c, "descriptionText", later, popup.descriptionText);
            PopupLayouts::Reference(go, c, "buyButton", later, popup.buyButton);
            PopupLayouts::Reference(go, c, "rewardedVideoButton", later, popup.rewardedVideoButton);
            // Only the function is stored here; it runs when the popup shows.
            popup.SetServicesSource(services);
        });
    PopupLayouts::Register<ExtraMovesPopup>(
        loader, "ExtraMovesPopup",
        [](ExtraMovesPopup& popup, Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "wordsText", later, popup.wordsText);
        });
}

} // namespace Corvella::Tillora
