/*
 * Forwards board popup requests to the manager, looked up anew on each call; the result is false
 * without one, otherwise the manager's own answer.
 */
#include "wordgame/screen/PopupManagerBoardPopups.h"

#include "ui/popups/framework/PopupManager.h"

namespace Corvella::Tillora {

bool PopupManagerBoardPopups::Show(Popups::PopupID id, Popups::PopupDataPtr inData, bool allowClosure,
                                   std::shared_ptr<Popups::PopupEventData> eventData) {
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    if (!manager) {
        return false;
    }
    return manager->Show(id, std::move(inData), nullptr, nullptr, nullptr, nullptr, allowClosure, std::move(eventData));
}

} // namespace Corvella::Tillora
