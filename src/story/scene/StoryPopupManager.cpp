/*
 * Passes the story's popup calls on to the popup framework's manager, which is looked up again on
 * each call because it may be gone by then. Without a manager, the calls that return a result give
 * false and a hide does nothing.
 */
#include "story/scene/StoryPopupManager.h"

#include <algorithm>

namespace Corvella::Story {

bool StoryPopupManager::Show(Popups::PopupID id, PopupDataPtr inData, PopupCloseCompleted popupClosedCompleted,
                             PopupShowing onPopupShowing, std::shared_ptr<ICompletionAware> completionAware,
                             std::shared_ptr<Popups::PopupEventData> eventData, bool allowClosure) {
    // The framework's Show takes the closure flag before the event data, the reverse of this
    // signature, and has one more argument, passed here as null.
    Popups::PopupManager* manager = manager_.Get();
    return manager != nullptr &&
           manager->Show(id, std::move(inData), nullptr, std::move(popupClosedCompleted), std::move(onPopupShowing),
                         std::move(completionAware), allowClosure, std::move(eventData));
}

void StoryPopupManager::HidePopupByID(Popups::PopupID id, bool cancelled) {
    if (Popups::PopupManager* manager = manager_.Get()) {
        manager->HidePopupByID(id, cancelled);
    }
}

// Looks for an entry with this id in the manager's popup list. It does not ask whether that popup
// is open.
bool StoryPopupManager::HasPopup(Popups::PopupID id) const {
    const Popups::PopupManager* manager = manager_.Get();
    return manager != nullptr && std::any_of(manager->popupInfos.begin(), manager->popupInfos.end(),
                                             [id](const Popups::PopupInfo& info) { return info.popupId == id; });
}

bool StoryPopupManager::CloseActivePopup() {
    Popups::PopupManager* manager = manager_.Get();
    return manager != nullptr && manager->CloseActivePopup();
}

} // namespace Corvella::Story
