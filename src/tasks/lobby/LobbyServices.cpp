/*
 * Combines several optional hooks into one answer, with a neutral fallback when a piece is absent,
 * so that callers need no null checks of their own.
 */
#include "tasks/lobby/LobbyServices.h"

#include "tasks/model/TasksUtility.h"

#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"

namespace Corvella::Tillora {

std::int32_t LobbyServices::ShovelCost(const TaskInfo* task) const {
    if (task == nullptr) {
        return 0;
    }
    return Costs != nullptr ? Costs->ShovelCost(task) : task->shovels;
}

std::vector<TaskStatus> LobbyServices::AvailableStatuses(std::int32_t max) const {
    const Player* player = PlayerOrNull();
    return player != nullptr ? player->GetAvailableTaskStatuses(max, player->CurrentFarm()) : std::vector<TaskStatus>{};
}

bool LobbyServices::SeasonalRoomActive() const {
    const Player* player = PlayerOrNull();
    // Without a player the id is empty, which ends the test below before the hook is asked. An
    // empty hook also reads as no room.
    const std::string farm = player != nullptr ? player->ActiveSeasonalInVistaraId() : std::string();
    return !farm.empty() && HasSeasonalRoomFor && HasSeasonalRoomFor(farm);
}

bool LobbyServices::Busy() const {
    return Placements != nullptr && Placements->IsBusy();
}

} // namespace Corvella::Tillora
