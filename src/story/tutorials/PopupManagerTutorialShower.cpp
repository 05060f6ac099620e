/*
 * Looks up a popup manager at call time, builds the request's event data and optional task data,
 * and forwards the caller's callback inside the show handler.
 */
#include "story/tutorials/PopupManagerTutorialShower.h"

#include "story/tutorials/TutorialPopup.h"

#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include <memory>

namespace Corvella::Story {

void PopupManagerTutorialShower::ShowTutorialPopup(bool isTaskTutorial, Showing onShowing) {
    Popups::PopupManager* manager = manager_ ? manager_() : Popups::PopupEnvironment::Manager();
    // With no manager nothing opens and onShowing is not called, so a caller must not wait for it.
    if (manager == nullptr) {
        return;
    }
    auto eventData = std::make_shared<Popups::PopupEventData>();
    eventData->Name = "game_tutorial";
    eventData->IsInapp = false;
    eventData->TriggerPlace = "AInGameTutorialStrategy::ShowTutorialPopup";
    Popups::PopupDataPtr inData;
    if (isTaskTutorial) {
        inData = std::make_shared<TutorialPopup::TasksTutorialData>();
    }
    manager->Show(
        Popups::PopupID::game_tutorial, inData, nullptr, nullptr,
        [onShowing = std::move(onShowing)](Popups::APopup* popup, Popups::PopupDataPtr) {
            // The cast gives null for a popup of another kind, so onShowing has to accept a null
            // overlay.
            if (onShowing) {
                onShowing(dynamic_cast<ITutorialOverlay*>(popup));
            }
        },
        nullptr, true, eventData);
}

} // namespace Corvella::Story
