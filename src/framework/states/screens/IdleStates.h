#pragma once

// The idle states of the lobby and level screens and the wait for the placement queue.

#include "framework/states/Commands.h"
#include "framework/states/screens/PlacementWatchState.h"

namespace Corvella::States {

// Completes with GoBack as soon as the placement queue is no longer busy.
class WaitPlacementsIdleState final : public PlacementWatchState {
public:
    struct Args {
        bool operator==(const Args&) const = default;
    };

    WaitPlacementsIdleState(std::shared_ptr<IUpdateProvider> updateProvider,
                            std::shared_ptr<IPlacementCollection> placementCollection, Args args);

protected:
    CommandPtr MakeCommand() const override { return Commands::GoBack(); }
};

// Completes with a GoTo of WaitPlacementsIdleState as soon as the placement queue is busy.
class LobbyIdleState final : public PlacementWatchState {
public:
    struct Args {
        bool operator==(const Args&) const = default;
    };

    LobbyIdleState(std::shared_ptr<IUpdateProvider> updateProvider,
                   std::shared_ptr<IPlacementCollection> placementCollection, Args args);

protected:
    CommandPtr MakeCommand() const override;
};

// The level screen's idle state; the same behaviour as LobbyIdleState.
class LevelIdleState final : public PlacementWatchState {
public:
    struct Args {
        bool operator==(const Args&) const = default;
    };

    LevelIdleState(std::shared_ptr<IUpdateProvider> updateProvider,
                   std::shared_ptr<IPlacementCollection> placementCollection, Args args);

protected:
    CommandPtr MakeCommand() const override;
};

} // namespace Corvella::States
