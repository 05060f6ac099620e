/*
 * Raises the shared custom-task notice with the object's own choices and camera spot, either after
 * a checked touch or straight from a button.
 */
#include "farm/scene/rechoice/ChangeChoiceCustomTaskHandler.h"

#include "farm/scene/rechoice/ChoiceTopHitHandler.h"

namespace Corvella::Tillora::Rechoice {

ChangeChoiceCustomTaskHandler::ChangeChoiceCustomTaskHandler() {
    // The qualified call runs the base version directly, so no collider is touched here; the list
    // is still empty, and IsValid applies the state once it has collected them.
    Tillora::ChangeChoiceHandler::SetIsEnabled(true);
}

Event<const std::vector<CustomChoiceData>&, CameraLocationObject*>& ChangeChoiceCustomTaskHandler::OnClickCustomTask() {
    static Event<const std::vector<CustomChoiceData>&, CameraLocationObject*> event;
    return event;
}

Event<>& ChangeChoiceCustomTaskHandler::OnExit() {
    static Event<> event;
    return event;
}

void ChangeChoiceCustomTaskHandler::DefaultActionOnClick() {
    if (!TouchAllowed() || !HasChoices()) {
        return;
    }
    OnClickCustomTask().Raise(_customChoices, _customChoicesCameraSettings.Get());
}

void ChangeChoiceCustomTaskHandler::SetInto(ChoiceTopHitHandler& top) {
    top.Set(this);
}

// A button press skips the pointer, gate and HasChoices checks, so listeners may get an empty
// list.
void ChangeChoiceCustomTaskHandler::RaiseButtonClick() {
    OnClickCustomTask().Raise(_customChoices, _customChoicesCameraSettings.Get());
}

void ChangeChoiceCustomTaskHandler::OnCloned(const Engine::CloneMap& map) {
    _customChoicesCameraSettings.Reset(map.Remap(_customChoicesCameraSettings.Get()));
}

} // namespace Corvella::Tillora::Rechoice
