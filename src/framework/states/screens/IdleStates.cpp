/*
 * Sets up three states on one shared queue watcher; they differ in the busy value that ends the
 * wait and in the command made then. The lobby and level states go to WaitPlacementsIdleState,
 * whose GoBack closes the round trip.
 */
#include "framework/states/screens/IdleStates.h"

namespace Corvella::States {

// Passing false ends the wait once IsBusy() is false, so it also lasts through the time before the
// collection is initialized.
WaitPlacementsIdleState::WaitPlacementsIdleState(std::shared_ptr<IUpdateProvider> updateProvider,
                                                 std::shared_ptr<IPlacementCollection> placementCollection, Args)
    : PlacementWatchState(std::move(updateProvider), std::move(placementCollection), false) {}

LobbyIdleState::LobbyIdleState(std::shared_ptr<IUpdateProvider> updateProvider,
                               std::shared_ptr<IPlacementCollection> placementCollection, Args)
    : PlacementWatchState(std::move(updateProvider), std::move(placementCollection), true) {}

CommandPtr LobbyIdleState::MakeCommand() const {
    return Commands::GoTo<WaitPlacementsIdleState>(WaitPlacementsIdleState::Args{});
}

LevelIdleState::LevelIdleState(std::shared_ptr<IUpdateProvider> updateProvider,
                               std::shared_ptr<IPlacementCollection> placementCollection, Args)
    : PlacementWatchState(std::move(updateProvider), std::move(placementCollection), true) {}

CommandPtr LevelIdleState::MakeCommand() const {
    return Commands::GoTo<WaitPlacementsIdleState>(WaitPlacementsIdleState::Args{});
}

} // namespace Corvella::States
