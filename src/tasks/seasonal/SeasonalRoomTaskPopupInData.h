#pragma once

// What the room tasks popup is shown with: the callback that buys the room's next task and the task progress
// of the room location (completed over total). Built with both, or empty.

#include "ui/popups/IPopupData.h"

#include "framework/common/IntProgress.h"

#include <functional>
#include <utility>

namespace Corvella::Tillora {

class SeasonalRoomTaskPopupInData : public Popups::PopupData {
public:
    SeasonalRoomTaskPopupInData() = default;
    SeasonalRoomTaskPopupInData(std::function<void()> action, IntProgress progress)
        : Action(std::move(action)), Progress(progress) {}

    std::function<void()> Action;
    IntProgress Progress;
};

} // namespace Corvella::Tillora
