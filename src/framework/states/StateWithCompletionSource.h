#pragma once

// A state that completes when its own code sets the next command: a per-frame check, a click handler.
// Subclasses override Execute: they set up what decides, await the base Execute, and remove their set-up
// when it ends (also on failure). They complete with TryComplete; the first command set wins.
//
// Cancelling the token cancels the state at once, even when the code that decides would have set a result
// later in the same frame.

#include "framework/core/TaskCompletionSource.h"
#include "framework/states/IState.h"

namespace Corvella::States {

class StateWithCompletionSource : public IState {
public:
    Task<CommandPtr> Execute(std::shared_ptr<IStateContext> context, CancellationToken cancellationToken) override;

protected:
    StateWithCompletionSource() = default;

    const TaskCompletionSource<CommandPtr>& CompletionSource() const noexcept { return completionSource_; }
    // An attempt to complete the state with `command`; false when it has already completed.
    bool TryComplete(CommandPtr command) const { return completionSource_.TrySetResult(std::move(command)); }

private:
    static Task<CommandPtr> Await(TaskCompletionSource<CommandPtr> source, CancellationToken cancellationToken);

    TaskCompletionSource<CommandPtr> completionSource_;
};

} // namespace Corvella::States
