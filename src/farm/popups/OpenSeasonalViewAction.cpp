/*
 * Filters each TaskCompleted down to at most one queued action, which moves the game to the
 * seasonal room when the queue runs it. The listener and the action share one services object but
 * each asks it for the active room, so the move goes to the room active at that later moment.
 */
#include "farm/popups/OpenSeasonalViewAction.h"

#include "placements/PlacementArgs.h"

namespace Corvella::Tillora {

namespace {

// An unset question counts as "no", so a missing service does not hold the action back.
bool Asks(const std::function<bool(const std::string&)>& question, const std::string& room) {
    return question && question(room);
}

} // namespace

void OpenSeasonalViewAction::RegisterPlacements(PlacementCollection& placements,
                                                std::shared_ptr<const OpenSeasonalViewServices> services) {
    placements[TaskCompleted]->AddListener([services](IUiActionQueue& queue, PlacementArgs& args) {
        const std::string room = services->ActiveSeasonalRoomId ? services->ActiveSeasonalRoomId() : std::string();
        if (room.empty() || Asks(services->IsFarmMarkedCompleted, room) || Asks(services->DidUserWatchTutorial, room) ||
            Asks(services->HasFarmTaskStatuses, room)) {
            return;
        }
        // Marked before queueing, so that another TaskCompleted arriving while the action still
        // waits can be turned away by DidUserWatchTutorial.
        if (services->SetTutorialWatched) {
            services->SetTutorialWatched(room);
        }
        queue.Add(std::make_shared<OpenSeasonalViewAction>(args.GetPlacement(), args.Funnel(), services), Priority);
    });
}

Task<> OpenSeasonalViewAction::InvokeAsync(CancellationToken cancellationToken) {
    (void)cancellationToken;
    const std::string room = services_->ActiveSeasonalRoomId ? services_->ActiveSeasonalRoomId() : std::string();
    if (!room.empty() && services_->MoveToSeasonalRoom) {
        services_->MoveToSeasonalRoom(room);
    }
    return Task<>::CompletedTask();
}

} // namespace Corvella::Tillora
