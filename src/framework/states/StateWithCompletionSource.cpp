/*
 * Turns a completion source into the task of a state. The subclass's completion and the token's
 * cancellation settle the same source, and whichever comes first decides how Execute ends.
 */
#include "framework/states/StateWithCompletionSource.h"

namespace Corvella::States {

Task<CommandPtr> StateWithCompletionSource::Execute(std::shared_ptr<IStateContext>,
                                                    CancellationToken cancellationToken) {
    return Await(completionSource_, std::move(cancellationToken));
}

Task<CommandPtr> StateWithCompletionSource::Await(TaskCompletionSource<CommandPtr> source,
                                                  CancellationToken cancellationToken) {
    auto registration =
        cancellationToken.Register([source](const CancellationToken& token) { source.TrySetCanceled(token); });
    std::exception_ptr error;
    CommandPtr command;
    try {
        command = co_await source.Task();
    } catch (...) {
        error = std::current_exception();
    }
    // The failure is held in `error` because co_await is not allowed inside a catch block, and the
    // registration must be gone before either outcome leaves.
    TaskCompletionSource<> unregistered;
    registration.DisposeThen([unregistered] { unregistered.TrySetResult(); });
    co_await unregistered.Task();
    if (error) {
        std::rethrow_exception(error);
    }
    co_return command;
}

} // namespace Corvella::States
