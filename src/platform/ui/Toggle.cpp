/*
 * Keeps the check mark's enabled state equal to the switch's value: each path that changes either
 * one ends in ShowCheckMark. Setting the value it already has raises no event; a real change
 * updates the mark before listeners run.
 */
#include "platform/ui/Toggle.h"

namespace Corvella::Engine::UI {

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) {
        return;
    }
    SetIsOnWithoutNotify(value);
    onValueChanged_.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowCheckMark();
}

void Toggle::SetCheckMark(Graphic* graphic) {
    checkMark_.Reset(graphic);
    ShowCheckMark();
}

void Toggle::ShowCheckMark() {
    if (Graphic* mark = checkMark_.Get()) {
        mark->SetEnabled(isOn_);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

} // namespace Corvella::Engine::UI
