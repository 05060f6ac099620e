#pragma once

// The root machines of the lobby and level screens, and the runner components that run them.

#include "framework/states/Commands.h"
#include "framework/states/StateMachine.h"
#include "framework/states/StateMachineAdapter.h"
#include "framework/states/screens/IdleStates.h"

namespace Corvella::States {

// No initial commands; the idle command goes to LobbyIdleState.
class LobbyRootState final : public StateMachine {
public:
    struct Args {
        bool operator==(const Args&) const = default;
    };

    explicit LobbyRootState(std::shared_ptr<IInitializeContext> context)
        : StateMachine(std::move(context), {}, Commands::GoTo<LobbyIdleState>(LobbyIdleState::Args{})) {}
};

// No initial commands; the idle command goes to LevelIdleState.
class LevelRootState final : public StateMachine {
public:
    struct Args {
        bool operator==(const Args&) const = default;
    };

    explicit LevelRootState(std::shared_ptr<IInitializeContext> context)
        : StateMachine(std::move(context), {}, Commands::GoTo<LevelIdleState>(LevelIdleState::Args{})) {}
};

class LobbyStateMachineAdapter final : public StateMachineAdapter<LobbyRootState, LobbyRootState::Args> {};
class LevelStateMachineAdapter final : public StateMachineAdapter<LevelRootState, LevelRootState::Args> {};

} // namespace Corvella::States
