#pragma once

// The lobby task tab as a placement action: popup `choose_tasks_popup` shown with the next task (or a given
// one), paid with shovels or with rewarded videos. Constructing the action already fades the lobby's task-tab
// panels out. When the popup closes with the location-completed flag, the action sends
// VistaraLocationCompleteSequenceEndedMessage with its funnel.
//
// IsTaskAvailable says whether the tab may open now: no story runs, the farm screen is shown with no popup
// open but the task-complete popup, the current farm has an open task whose location is loaded, the player can
// pay it with shovels (its price from the cost table) or a video can be shown for it, and no seasonal room is
// active on the farm screen. Main thread only.

#include "tasks/lobby/LobbyServices.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"

#include <memory>

namespace Corvella::Tillora {

class ChooseTaskInData : public Popups::PopupData {
public:
    ChooseTaskInData() = default;
    ChooseTaskInData(FunnelPtr funnel, bool showShovels, bool showLocationCompleted, LobbyServices::TaskPtr taskInfo)
        : PopupData(std::move(funnel)), showShovels(showShovels), ShowLocationCompleted(showLocationCompleted),
          TaskInfo(std::move(taskInfo)) {}

    bool showShovels = false;
    bool ShowLocationCompleted = false;
    // May be null: the tab shows the next open task.
    LobbyServices::TaskPtr TaskInfo;
};

class ChooseTaskOutData : public Popups::PopupData {
public:
    ChooseTaskOutData() = default;
    ChooseTaskOutData(FunnelPtr funnel, bool showLocationCompleted)
        : PopupData(std::move(funnel)), ShowLocationCompleted(showLocationCompleted) {}

    bool ShowLocationCompleted = false;
};

class ChooseTaskAction : public Popups::PopupAction {
public:
    ChooseTaskAction(std::shared_ptr<const LobbyServices> services, std::shared_ptr<Placement> placement,
                     FunnelPtr funnel, std::shared_ptr<ChooseTaskInData> inData);

    // Whether the tab may open now; `showShovels` tells whether the player can pay the next task in shovels.
    static bool IsTaskAvailable(const LobbyServices& services, bool& showShovels);

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    std::shared_ptr<const LobbyServices> services_;
    FunnelPtr funnel_;
};

} // namespace Corvella::Tillora
