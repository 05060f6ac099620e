#pragma once

// The room scene's HUD over the seasonal screens' controls: the task button (progress, its parent, the buy
// press), the return button (interactable state and highlight) and the info button (its content), plus the
// lobby HUD's show and its play button. Each control is looked up on every call, so a control built, rebuilt
// or destroyed after the room was set up is followed; a missing one skips only its step. Main thread only.

#include "farm/scene/seasonal/SeasonRoomController.h"

#include "tasks/seasonal/SeasonalRoomControls.h"

#include <functional>

namespace Corvella::Tillora {

struct SeasonRoomHudControls {
    std::function<ISeasonalRoomTaskButton*()> TaskButton;
    std::function<ISeasonalRoomReturnButton*()> ReturnButton;
    std::function<ISeasonalInfoButton*()> InfoButton;
    std::function<void()> ShowHUD;
    std::function<void(bool visible)> SetPlayButtonVisible;
};

class SeasonRoomControlsHud final : public SeasonRoomHud {
public:
    explicit SeasonRoomControlsHud(SeasonRoomHudControls controls) : controls_(std::move(controls)) {}

    void ShowHUD() override;
    void SetReturnHighlight(bool on) override;
    void SetReturnInteractable(bool on) override;
    void UpdateTaskProgress(const IntProgress& progress) override;
    void SetTaskButtonParentShown(bool shown) override;
    // The task button's own press event; without a task button, an event that is never raised.
    Event<>& TaskShovelsButtonClick() override;
    void EnableInfoContent(bool on) override;
    void SetPlayButtonVisible(bool visible) override;

private:
    ISeasonalRoomTaskButton* Task() const { return controls_.TaskButton ? controls_.TaskButton() : nullptr; }
    ISeasonalRoomReturnButton* Return() const { return controls_.ReturnButton ? controls_.ReturnButton() : nullptr; }

    SeasonRoomHudControls controls_;
    Event<> noTaskButton_;
};

} // namespace Corvella::Tillora
