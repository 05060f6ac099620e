#pragma once

#include "ui/popups/IPopupData.h"

namespace Corvella::Tillora {

// How the task buttons popup ended: TaskStarted when the player picked a task that leads on to a task flow.
class TasksButtonsPopupOutData : public Popups::PopupData {
public:
    TasksButtonsPopupOutData() = default;
    TasksButtonsPopupOutData(bool taskStarted, Popups::FunnelPtr funnel)
        : PopupData(std::move(funnel)), TaskStarted(taskStarted) {}

    bool TaskStarted = false;
};

} // namespace Corvella::Tillora
