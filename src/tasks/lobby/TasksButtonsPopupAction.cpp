/*
 * Decides when the task buttons popup is queued and keeps the lobby's select-task state in step
 * with it. The "SetCompletedEnd" listener checks the conditions and queues a marked action,
 * InvokeAsync checks the rows again at its turn and switches the state on, and OnPopupClosed
 * switches it off unless a task was started.
 */
#include "tasks/lobby/TasksButtonsPopupAction.h"

#include "placements/PlacementCollection.h"
#include "tasks/lobby/TasksButtonsPopupOutData.h"

#include "player/profile/Player.h"
#include "player/tools/ProductMessages.h"

#include "framework/app/MessengerExtensions.h"

namespace Corvella::Tillora {

namespace {

void SetSelectTaskState(const LobbyServices& services, bool on) {
    if (services.SetSelectTaskState) {
        services.SetSelectTaskState(on);
    }
}

void SendSequenceEnded(const LobbyServices& services, PlacementArgs& args) {
    if (services.Messenger) {
        MessengerExtensions::Send(*services.Messenger, VistaraLocationCompleteSequenceEndedMessage(args.Funnel()));
    }
}

} // namespace

TasksButtonsPopupAction::TasksButtonsPopupAction(std::shared_ptr<const LobbyServices> services,
                                                 std::shared_ptr<Placement> placement, FunnelPtr funnel)
    : PopupAction(Popups::PopupID::tasks_buttons_popup, std::move(placement), std::move(funnel), false),
      services_(std::move(services)) {}

Task<> TasksButtonsPopupAction::InvokeAsync(CancellationToken cancellationToken) {
    // Queued before the player opened the lobby's rows: the buttons would hide the rows the player is picking
    // from (the lobby's panels make way for them), and the press meant for a row would find nothing.
    if (queued_ && services_ && PickingInTheRows(*services_)) {
        return Task<>::CompletedTask();
    }
    if (services_) {
        SetSelectTaskState(*services_, true);
    }
    return PopupAction::InvokeAsync(std::move(cancellationToken));
}

bool TasksButtonsPopupAction::PickingInTheRows(const LobbyServices& services) {
    return services.TaskRowsOpen && services.TaskRowsOpen();
}

void TasksButtonsPopupAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    PopupAction::OnPopupClosed(cancelled, outData);
    const auto out = std::dynamic_pointer_cast<TasksButtonsPopupOutData>(outData);
    // Only the out data decides, not the cancelled flag. Null data or data of another type counts
    // as no started task.
    if (services_ && !(out && out->TaskStarted)) {
        SetSelectTaskState(*services_, false);
    }
}

bool TasksButtonsPopupAction::IsTaskAvailable(const LobbyServices& services) {
    return services.FarmScreenFree() && services.NextOpenTask() && !services.SeasonalRoomActive();
}

// The listeners use the services without a check, so they must not be null; each listener keeps
// them alive by its own copy.
void TasksButtonsPopupAction::RegisterPlacements(PlacementCollection& placements,
                                                 std::shared_ptr<const LobbyServices> services,
                                                 std::function<bool()> isOutOfContent) {
    placements[SetCompletedEndPlacement]->AddListener([services](IUiActionQueue& queue, PlacementArgs& args) {
        if (!IsTaskAvailable(*services)) {
            // No popup will follow to restore the state, so it is switched off here. The
            // sequence-ended message goes out only if the placement's bool parameter asks for it.
            SetSelectTaskState(*services, false);
            if (args.BoolParam()) {
                SendSequenceEnded(*services, args);
            }
            return;
        }
        // Comes before the checks below, so a location with 0 completed tasks sends the message
        // even if no popup is queued. An unknown count sends nothing.
        if (services->CurrentLocationCompletedTasks) {
            if (const std::optional<std::int32_t> done = services->CurrentLocationCompletedTasks();
                done && *done == 0) {
                SendSequenceEnded(*services, args);
            }
        }
        const Player* player = services->PlayerOrNull();
        // While the tutorial is required, a last won level of 1 holds the popup back and 2 lets it
        // through; a missing player also holds it back.
        const bool tutorialPending = services->IsTutorialRequired && services->IsTutorialRequired(TasksTutorial) &&
                                     (player == nullptr || player->LastLevelWon() < TasksTutorialLevel);
        if (tutorialPending || PickingInTheRows(*services) || queue.Contains<TasksButtonsPopupAction>()) {
            return;
        }
        auto action = std::make_shared<TasksButtonsPopupAction>(services, args.GetPlacement(), args.Funnel());
        // Set before the action enters the queue, because InvokeAsync asks about the open rows
        // only for marked actions.
        action->queued_ = true;
        queue.Add(std::move(action));
    });
    placements[LocationCompletedPlacement]->AddListener(
        [services, isOutOfContent = std::move(isOutOfContent)](IUiActionQueue&, PlacementArgs&) {
            if (isOutOfContent && isOutOfContent()) {
                SetSelectTaskState(*services, false);
            }
        });
}

} // namespace Corvella::Tillora
