/*
 * Raises the regular re-choice notice with the stored task id after a checked touch, or with the
 * object's name from a button.
 */
#include "farm/scene/rechoice/ChangeChoiceHandler.h"

#include "farm/scene/rechoice/ChoiceTopHitHandler.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora::Rechoice {

Event<const std::string&, bool>& ChangeChoiceHandler::OnClick() {
    static Event<const std::string&, bool> event;
    return event;
}

Event<>& ChangeChoiceHandler::OnExit() {
    static Event<> event;
    return event;
}

void ChangeChoiceHandler::DefaultActionOnClick() {
    if (!TouchAllowed() || _rechoiceTaskID.empty()) {
        return;
    }
    OnClick().Raise(_rechoiceTaskID, false);
}

void ChangeChoiceHandler::SetInto(ChoiceTopHitHandler& top) {
    top.Set(this);
}

// No touch check runs here and _rechoiceTaskID is not read: the object's name travels as the id,
// with true marking the button.
void ChangeChoiceHandler::RaiseButtonClick() {
    if (const Engine::GameObject* go = GetGameObject()) {
        OnClick().Raise(go->Name(), true);
    }
}

} // namespace Corvella::Tillora::Rechoice
