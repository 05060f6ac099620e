/*
 * Passes each request from the room scene to a seasonal control that is fetched through a callback
 * for that one call. An unset callback and one that returns null are treated alike, so a request
 * made before its control exists is dropped and not replayed later.
 */
#include "farm/scene/seasonal/SeasonRoomControlsHud.h"

namespace Corvella::Tillora {

void SeasonRoomControlsHud::ShowHUD() {
    if (controls_.ShowHUD) {
        controls_.ShowHUD();
    }
}

void SeasonRoomControlsHud::SetReturnHighlight(bool on) {
    if (ISeasonalRoomReturnButton* button = Return()) {
        button->SetActive(on);
    }
}

void SeasonRoomControlsHud::SetReturnInteractable(bool on) {
    if (ISeasonalRoomReturnButton* button = Return()) {
        button->SetInteractable(on);
    }
}

void SeasonRoomControlsHud::UpdateTaskProgress(const IntProgress& progress) {
    if (ISeasonalRoomTaskButton* button = Task()) {
        button->UpdateProgress(progress);
    }
}

void SeasonRoomControlsHud::SetTaskButtonParentShown(bool shown) {
    if (ISeasonalRoomTaskButton* button = Task()) {
        button->SetParentActive(shown);
    }
}

Event<>& SeasonRoomControlsHud::TaskShovelsButtonClick() {
    ISeasonalRoomTaskButton* button = Task();
    // The result is a reference, so the fallback must be a member that lives as long as the HUD. A
    // subscriber that received it stays on it even if a task button appears later.
    return button ? button->TaskShovelsButtonClick() : noTaskButton_;
}

void SeasonRoomControlsHud::EnableInfoContent(bool on) {
    if (ISeasonalInfoButton* button = controls_.InfoButton ? controls_.InfoButton() : nullptr) {
        button->EnableContent(on);
    }
}

void SeasonRoomControlsHud::SetPlayButtonVisible(bool visible) {
    if (controls_.SetPlayButtonVisible) {
        controls_.SetPlayButtonVisible(visible);
    }
}

} // namespace Corvella::Tillora
