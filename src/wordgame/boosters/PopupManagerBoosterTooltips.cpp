/*
 * Asks the current popup manager about the booster tooltip and requests it on behalf of UIHint.
 * Both methods look the manager up at each call and do without it when there is none: the tooltip
 * then counts as closed, and a request is dropped.
 */
#include "wordgame/boosters/PopupManagerBoosterTooltips.h"

#include "wordgame/boosters/Boosters_Tooltip_Popup.h"

#include "ui/popups/framework/PopupManager.h"

namespace Corvella::Lexiweave {

bool PopupManagerBoosterTooltips::IsTooltipOpen() const {
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    Popups::APopup* popup = manager ? manager->GetPopupByIdIfLoaded(Popups::PopupID::booster_tooltip) : nullptr;
    return popup && popup->IsShowing();
}

void PopupManagerBoosterTooltips::ShowTooltip(std::shared_ptr<Popups::PopupEventData> eventData,
                                              std::function<void(Boosters_Tooltip_Popup&)> showing) {
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    if (!manager) {
        return;
    }
    manager->Show(
        Popups::PopupID::booster_tooltip, nullptr, nullptr, nullptr,
        [showing = std::move(showing)](Popups::APopup* popup, Popups::PopupDataPtr) {
            // The popup may be another type or the callback empty; filling is then skipped.
            if (auto* tooltip = dynamic_cast<Boosters_Tooltip_Popup*>(popup); tooltip && showing) {
                showing(*tooltip);
            }
        },
        nullptr, true, std::move(eventData));
}

} // namespace Corvella::Lexiweave
