#pragma once

// The task buttons popup as a placement action: while it runs the lobby's panels make way for picking a task,
// and they come back when the popup closes without a started task. RegisterPlacements adds its listeners:
// on "SetCompletedEnd" the popup is queued (at most once per queue) when a task can be picked and the player is not
// picking one in the lobby's own rows (asked again at the popup's turn), and on
// "LocationCompleted" the lobby's panels come back when the player is out of content. Main thread only.

#include "tasks/lobby/LobbyServices.h"

#include "ui/popups/actions/PopupAction.h"

#include <memory>

namespace Corvella::Tillora {

class TasksButtonsPopupAction final : public Popups::PopupAction {
public:
    static constexpr const char* SetCompletedEndPlacement = "SetCompletedEnd";
    static constexpr const char* LocationCompletedPlacement = "LocationCompleted";
    static constexpr const char* TasksTutorial = "Tasks";
    static constexpr std::int32_t TasksTutorialLevel = 2;

    TasksButtonsPopupAction(std::shared_ptr<const LobbyServices> services, std::shared_ptr<Placement> placement,
                            FunnelPtr funnel);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    // Called once by the game when it registers its placement actions. `isOutOfContent` tells whether the
    // content limit leaves the player without content (may be empty: never).
    static void RegisterPlacements(PlacementCollection& placements, std::shared_ptr<const LobbyServices> services,
                                   std::function<bool()> isOutOfContent);
    // A task can be picked now: no story, the farm screen with no popup but the task-complete popup, an open
    // task whose location is loaded, and no active seasonal room.
    static bool IsTaskAvailable(const LobbyServices& services);
    // The player has the lobby's own task rows open: the buttons the flow queues do not come over them (a press
    // of the task button itself still opens them).
    static bool PickingInTheRows(const LobbyServices& services);

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    std::shared_ptr<const LobbyServices> services_;
    // Queued by the flow ("SetCompletedEnd"), not asked for by the player's press of the task button.
    bool queued_ = false;
};

} // namespace Corvella::Tillora
