#pragma once

// The room tasks popup (`seasonal_room_tasks_popup`) as a placement action, never needing a connection. The
// room scene queues it after a completed task whose successor lies in the same room location. Constructing it
// already fades the lobby's task-tab panels out (`setTaskTabLobbyIconsState(false)`, may be empty).

#include "tasks/seasonal/SeasonalRoomTaskPopupInData.h"

#include "ui/popups/actions/PopupAction.h"

#include <functional>
#include <memory>
#include <utility>

namespace Corvella::Tillora {

class SeasonalRoomTaskPopupAction final : public Popups::PopupAction {
public:
    SeasonalRoomTaskPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                std::shared_ptr<SeasonalRoomTaskPopupInData> inData,
                                const std::function<void(bool on)>& setTaskTabLobbyIconsState = {})
        : PopupAction(Popups::PopupID::seasonal_room_tasks_popup, std::move(inData), std::move(placement),
                      std::move(funnel), false) {
        if (setTaskTabLobbyIconsState) {
            setTaskTabLobbyIconsState(false);
        }
    }
};

} // namespace Corvella::Tillora
