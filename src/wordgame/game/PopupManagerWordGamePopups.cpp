/*
 * Forwards the level screen's popup calls to the popup manager that is installed at that moment.
 * The manager is looked up again on every call and no pointer to it is kept, so it may be
 * installed, replaced or removed between two calls.
 */
#include "wordgame/game/PopupManagerWordGamePopups.h"

#include "ui/popups/framework/PopupManager.h"

namespace Corvella::Tillora {

bool PopupManagerWordGamePopups::Show(Popups::PopupID id, Popups::PopupDataPtr inData,
                                      std::shared_ptr<Popups::PopupEventData> eventData) {
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    // False here means that no manager is installed; otherwise the answer is the manager's own.
    if (!manager) {
        return false;
    }
    return manager->Show(id, std::move(inData), nullptr, nullptr, nullptr, nullptr, true, std::move(eventData));
}

bool PopupManagerWordGamePopups::HasActivePopup() const {
    const Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    // Without a manager this is false, so a level start skips closing a popup.
    return manager && manager->HasActivePopups();
}

void PopupManagerWordGamePopups::CloseActivePopup() {
    if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
        manager->CloseActivePopup();
    }
}

void PopupManagerWordGamePopups::ForceCloseAllPopups() {
    if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
        manager->ForceCloseAllPopups();
    }
}

void PopupManagerWordGamePopups::ShowNextLevelLoadingErrorPopup() {
    if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
        manager->ShowNextLevelLoadingErrorPopup();
    }
}

} // namespace Corvella::Tillora
