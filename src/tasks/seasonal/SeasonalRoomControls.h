#pragma once

// The room HUD's controls as the room scene drives them, so that the scene may use them without depending on
// the seasonal screens: the task button (its progress, its parent and the buy click), the return button (its
// interactable state and highlight) and the info button (its content while the room is active). The seasonal
// screens' SeasonalRoomTaskButtonController, SeasonalRoomReturnButton and SeasonalInfoButton implement them.
// Main thread only.

#include "framework/common/IntProgress.h"
#include "framework/core/Event.h"

namespace Corvella::Tillora {

class ISeasonalRoomTaskButton {
public:
    virtual ~ISeasonalRoomTaskButton() = default;
    // Raised when the player presses the button that buys the next task.
    virtual Event<>& TaskShovelsButtonClick() = 0;
    virtual void UpdateProgress(const IntProgress& progress) = 0;
    // Shows or hides the whole button.
    virtual void SetParentActive(bool active) = 0;
};

class ISeasonalRoomReturnButton {
public:
    virtual ~ISeasonalRoomReturnButton() = default;
    virtual void SetInteractable(bool interactable) = 0;
    // Shows or hides the highlight only.
    virtual void SetActive(bool active) = 0;
};

class ISeasonalInfoButton {
public:
    virtual ~ISeasonalInfoButton() = default;
    virtual void EnableContent(bool enabled) = 0;
};

} // namespace Corvella::Tillora
