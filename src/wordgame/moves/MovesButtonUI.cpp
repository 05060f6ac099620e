/*
 * Opens the moves introduction when the button on the same object is tapped. The click
 * subscription lives from OnEnable to OnDisable, so an inactive counter does not react, and the
 * popup is requested through the manager installed at the time of the tap.
 */
#include "wordgame/moves/MovesButtonUI.h"

#include "ui/popups/framework/PopupManager.h"

#include <memory>

namespace Corvella::Tillora {

void MovesButtonUI::OnEnable() {
    button.Reset(GetGameObject()->GetComponent<Engine::UI::Button>());
    // The old subscription is dropped before a new one is made, so one tap cannot open the popup
    // twice.
    click_.Dispose();
    if (Engine::UI::Button* own = button.Get()) {
        Engine::ObjectPtr<MovesButtonUI> self(this);
        click_ = own->OnClick().Subscribe([self] {
            if (MovesButtonUI* moves = self.Get()) {
                moves->OnClick();
            }
        });
    }
    if (Presentation::UISortingChangeble* sorting = sortingChangeble.Get()) {
        sorting->Restore();
    }
}

void MovesButtonUI::OnClick() {
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    if (manager == nullptr) {
        return;
    }
    auto eventData = std::make_shared<Popups::PopupEventData>();
    eventData->Name = "moves_intro";
    eventData->IsInapp = false;
    eventData->TriggerPlace = TriggerPlace;
    eventData->Trigger = Trigger;
    // The event data goes last; the null arguments before it leave out the in-data and the other
    // optional parts.
    manager->Show(Popups::PopupID::moves_intro, nullptr, nullptr, nullptr, nullptr, nullptr, eventData);
}

} // namespace Corvella::Tillora
