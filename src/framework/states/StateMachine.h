#pragma once

// A stack state machine; itself a state, so machines nest. It keeps a stack of commands, runs the command on
// top, and applies the command the finished state returned: go to another state in place of the current
// one, go back (pop), or leave the machine. A machine with an idle command pushes it whenever the stack runs
// empty, so it never runs out of commands.
//
// Subclasses only pass their constructor arguments:
//
//   class LobbyRootState final : public StateMachine {
//   public:
//       explicit LobbyRootState(std::shared_ptr<IInitializeContext> context)
//           : StateMachine(std::move(context), {}, Commands::GoTo<LobbyIdleState>(LobbyIdleState::Args{})) {}
//   };
//
// The context given to the constructor and the one given to Execute are the same object. Every line the
// machine logs is finished text on that context's logger, at Information unless stated otherwise.
// A machine object runs once; main thread only.

#include "framework/core/CancellationToken.h"
#include "framework/states/IState.h"
#include "framework/states/IStateContext.h"
#include "framework/states/IStateFactory.h"
#include "framework/states/StateConstructor.h"
#include "framework/states/StateContext.h"

#include <memory>
#include <utility>
#include <vector>

namespace Corvella::States {

class StateMachine : public IState {
public:
    // Runs until the machine leaves: with the shared GoBack command when the stack is empty and there is no
    // idle command, with the output of an exit command, or with an error (the stack is then left as it is).
    Task<CommandPtr> Execute(std::shared_ptr<IStateContext> context, CancellationToken cancellationToken) override;

    // Stack operations on the occurrence nearest the top; InvalidOperationException when it is not there.
    // Removed and replaced commands are disposed (the idle command never is).
    void Remove(const CommandPtr& command);
    void Replace(const CommandPtr& command, const CommandPtr& replacement);
    // Inserts `command` directly below `placement`, so that it runs once `placement` has been popped.
    void PushAfter(const CommandPtr& placement, const CommandPtr& command);

    // The stack from the top down.
    std::vector<CommandPtr> Stack() const;
    // The state now running and its context (null between states).
    const std::shared_ptr<IState>& CurrentState() const noexcept { return currentState_; }
    const std::shared_ptr<StateContext>& CurrentStateContext() const noexcept { return currentStateContext_; }

protected:
    // Requires the IStateFactory from `context` (InvalidOperationException when none is registered). The first
    // command of `initialSequence` ends on top. The stack list, the idle command and the current-state
    // cancellation source are released with `context`.
    StateMachine(std::shared_ptr<IInitializeContext> context, std::vector<CommandPtr> initialSequence,
                 CommandPtr idleState);

private:
    struct Shared;
    using StepResult = std::pair<CommandPtr, Task<>>;

    Task<StepResult> ExecuteState(Task<> previousStop, StateConstructor constructor, CancellationToken token);
    std::vector<CommandPtr>& CommandList() const;
    std::ptrdiff_t LastIndexOf(const CommandPtr& command) const;
    void DisposeCommand(const CommandPtr& command) const;
    std::string SequenceText() const;
    void Log(std::string_view text) const;

    std::shared_ptr<Shared> shared_;
    CommandPtr idleState_;
    std::shared_ptr<IInitializeContext> context_;
    std::shared_ptr<IStateFactory> factory_;
    std::shared_ptr<IState> currentState_;
    std::shared_ptr<StateContext> currentStateContext_;
};

} // namespace Corvella::States
