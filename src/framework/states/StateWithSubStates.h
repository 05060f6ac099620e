#pragma once

// The composite the state factory builds when sub-states are registered for a state: the main state and its
// sub-states run side by side with one shared context, and the first to complete decides the command.
//
// - InitializeAsync: the main state first (its errors pass on), then the sub-states together; a sub-state
//   that fails to initialize is logged and the rest goes on.
// - Execute: every part runs with its own token linked to the composite's. When the first part completes,
//   the others are cancelled, every source is disposed, and the composite completes as the winner did. A
//   sub-state that fails is logged and drops out of the race (it never wins). When the composite's own
//   token is cancelled, it fails with a cancellation error whatever its parts answered.
// - Every await resumes on the context the composite was started from (the main thread), also when a part
//   completes on another thread: the logging and the shared context are the main thread's.

#include "framework/states/IAsyncInitializable.h"
#include "framework/states/IState.h"
#include "framework/states/IStateContext.h"

#include <memory>
#include <vector>

namespace Corvella::States {

class StateWithSubStates final : public IState, public IAsyncInitializable {
public:
    StateWithSubStates(std::shared_ptr<IInitializeContext> context, std::shared_ptr<IState> mainState,
                       std::vector<std::shared_ptr<IState>> subStates);

    Task<> InitializeAsync(CancellationToken cancellationToken) override;
    Task<CommandPtr> Execute(std::shared_ptr<IStateContext> context, CancellationToken cancellationToken) override;

    const std::shared_ptr<IState>& MainState() const noexcept { return mainState_; }
    const std::vector<std::shared_ptr<IState>>& SubStates() const noexcept { return subStates_; }

private:
    static Task<> Initialize(std::shared_ptr<IInitializeContext> context, std::shared_ptr<IState> mainState,
                             std::vector<std::shared_ptr<IState>> subStates, CancellationToken cancellationToken);
    static Task<CommandPtr> Run(std::shared_ptr<IState> mainState, std::vector<std::shared_ptr<IState>> subStates,
                                std::shared_ptr<IStateContext> context, CancellationToken cancellationToken);
    static Task<> CallInitialize(std::shared_ptr<IState> subState, std::shared_ptr<IInitializeContext> context,
                                 CancellationToken cancellationToken);
    static Task<CommandPtr> CallExecute(std::shared_ptr<IState> subState, std::shared_ptr<IStateContext> context,
                                        CancellationToken cancellationToken);
    static Task<CommandPtr> RunMain(std::shared_ptr<IState> mainState, std::shared_ptr<IStateContext> context,
                                    CancellationToken cancellationToken);

    std::shared_ptr<IInitializeContext> context_;
    std::shared_ptr<IState> mainState_;
    std::vector<std::shared_ptr<IState>> subStates_;
};

} // namespace Corvella::States
