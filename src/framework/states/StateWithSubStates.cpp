/*
 * Races a main state against its sub-states and turns the first completion into the composite's
 * own. InitializeAsync and Execute only copy the members into static coroutines, so running work
 * holds its own references and does not need the composite object. CallInitialize and CallExecute
 * wrap each sub-state to keep its failures inside, while the main state's errors reach the caller.
 * Run owns one token source per part and cancels the losers through them.
 */
#include "framework/states/StateWithSubStates.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/states/StateLogging.h"
#include "framework/states/TypeNames.h"

#include <typeindex>

namespace Corvella::States {

namespace {

// typeid on a reference gives the dynamic type, so the log names the concrete state and not
// IState.
std::string NameOf(const IState& state) {
    return TypeNames::ShortName(std::type_index(typeid(state)));
}

} // namespace

StateWithSubStates::StateWithSubStates(std::shared_ptr<IInitializeContext> context, std::shared_ptr<IState> mainState,
                                       std::vector<std::shared_ptr<IState>> subStates)
    : context_(std::move(context)), mainState_(std::move(mainState)), subStates_(std::move(subStates)) {
    if (!mainState_) {
        throw ArgumentNullException("mainState");
    }
    for (const auto& subState : subStates_) {
        if (!subState) {
            throw ArgumentNullException("subStates");
        }
    }
}

Task<> StateWithSubStates::InitializeAsync(CancellationToken cancellationToken) {
    return Initialize(context_, mainState_, subStates_, std::move(cancellationToken));
}

Task<CommandPtr> StateWithSubStates::Execute(std::shared_ptr<IStateContext> context,
                                             CancellationToken cancellationToken) {
    return Run(mainState_, subStates_, std::move(context), std::move(cancellationToken));
}

Task<> StateWithSubStates::Initialize(std::shared_ptr<IInitializeContext> context, std::shared_ptr<IState> mainState,
                                      std::vector<std::shared_ptr<IState>> subStates,
                                      CancellationToken cancellationToken) {
    if (auto initializable = std::dynamic_pointer_cast<IAsyncInitializable>(mainState)) {
        co_await initializable->InitializeAsync(cancellationToken);
    }
    // Sub-states that are not IAsyncInitializable are skipped here, and with none left there is
    // nothing to wait for.
    std::vector<Task<>> started;
    for (const auto& subState : subStates) {
        if (dynamic_cast<IAsyncInitializable*>(subState.get())) {
            started.push_back(CallInitialize(subState, context, cancellationToken));
        }
    }
    if (!started.empty()) {
        co_await WhenAll(started);
    }
}

Task<> StateWithSubStates::CallInitialize(std::shared_ptr<IState> subState, std::shared_ptr<IInitializeContext> context,
                                          CancellationToken cancellationToken) {
    auto& initializable = dynamic_cast<IAsyncInitializable&>(*subState);
    try {
        co_await initializable.InitializeAsync(cancellationToken);
    } catch (const OperationCanceledException&) {
        // A cancellation error counts as cancellation only when this token was cancelled.
        // Otherwise it came from somewhere else and is logged like other failures.
        if (cancellationToken.IsCancellationRequested()) {
            throw;
        }
        StateLogging::LogError(*context, std::current_exception(),
                               "Unrecognized cancelled exception during sub state " + NameOf(*subState) +
                                   " initialize.");
    } catch (...) {
        StateLogging::LogError(*context, std::current_exception(),
                               "Exception during sub state " + NameOf(*subState) + " initialize.");
    }
}

Task<CommandPtr> StateWithSubStates::RunMain(std::shared_ptr<IState> mainState, std::shared_ptr<IStateContext> context,
                                             CancellationToken cancellationToken) {
    // Being a coroutine, this also puts an exception thrown directly by the Execute call into the
    // returned task, so Run still gets a part it can race. It also holds the main state until that
    // work ends.
    co_return co_await mainState->Execute(std::move(context), std::move(cancellationToken));
}

Task<CommandPtr> StateWithSubStates::CallExecute(std::shared_ptr<IState> subState,
                                                 std::shared_ptr<IStateContext> context,
                                                 CancellationToken cancellationToken) {
    try {
        // The context is passed as a copy, not moved, because the handlers below still log through
        // it.
        co_return co_await subState->Execute(context, cancellationToken);
    } catch (const OperationCanceledException&) {
        if (cancellationToken.IsCancellationRequested()) {
            throw;
        }
        StateLogging::LogError(*context, std::current_exception(),
                               "Unrecognized cancelled exception during sub state " + NameOf(*subState) + " execute.");
    } catch (...) {
        StateLogging::LogError(*context, std::current_exception(),
                               "Exception during sub state " + NameOf(*subState) + " execute.");
    }
    // A failed part never wins: it waits until the composite cancels it.
    co_await Task<>::Delay(InfiniteTimeSpan, cancellationToken);
    // The delay normally leaves by throwing on cancellation. This throw covers a plain return,
    // since there is no command to give.
    throw OperationCanceledException(cancellationToken);
}

Task<CommandPtr> StateWithSubStates::Run(std::shared_ptr<IState> mainState,
                                         std::vector<std::shared_ptr<IState>> subStates,
                                         std::shared_ptr<IStateContext> context, CancellationToken cancellationToken) {
    std::vector<std::unique_ptr<CancellationTokenSource>> sources;
    sources.reserve(subStates.size() + 1);
    // Index 0 belongs to the main state and i + 1 to sub-state i, in `sources` and `parts` alike.
    // Two sub-states give three sources, hence the `<=`.
    for (std::size_t i = 0; i <= subStates.size(); ++i) {
        sources.push_back(std::make_unique<CancellationTokenSource>(
            CancellationTokenSource::CreateLinkedTokenSource(cancellationToken)));
    }
    std::vector<Task<CommandPtr>> parts;
    parts.reserve(sources.size());
    parts.push_back(RunMain(mainState, context, sources[0]->Token()));
    for (std::size_t i = 0; i < subStates.size(); ++i) {
        parts.push_back(CallExecute(subStates[i], context, sources[i + 1]->Token()));
    }

    // The winner is the first part to end in any way, so a main state that throws wins too and its
    // error becomes the composite's.
    const Task<CommandPtr> winner = co_await WhenAny(parts);

    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (!(parts[i] == winner)) {
            try {
                // A callback that throws during Cancel is logged here, so the remaining parts are
                // still cancelled and their sources disposed. If sub-state 1 of two wins, parts[2]
                // is the winner, sources 0 and 1 are cancelled, and all three are disposed.
                sources[i]->Cancel();
            } catch (...) {
                StateLogging::LogException(*context, std::current_exception());
            }
            // The losers end on their own; a failure other than their cancellation is reported there.
            Forget(parts[i]);
        }
        sources[i]->Dispose();
    }
    // A cancelled composite ends cancelled, even when a part answered its own cancellation with a command.
    cancellationToken.ThrowIfCancellationRequested();
    // The winner has already ended, so this only unpacks its command or rethrows its error.
    co_return co_await winner;
}

} // namespace Corvella::States
