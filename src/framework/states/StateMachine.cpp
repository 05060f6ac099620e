/*
 * Runs a stack of commands whose last element is the top. Execute looks at the top in a loop: lazy
 * commands, sequences, go-back and exit commands are settled on the stack itself, while a go-to
 * command is handed to ExecuteState, which creates the state in a context of its own, runs it and
 * returns the next command with the task of its stop. That task goes into the following
 * ExecuteState call, so a new state can initialize while the old one stops, but executes only
 * after both are done.
 */
#include "framework/states/StateMachine.h"

#include "framework/common/ListPool.h"
#include "framework/core/Exceptions.h"
#include "framework/states/Commands.h"
#include "framework/states/IAsyncInitializable.h"
#include "framework/states/StateContextExtensions.h"
#include "framework/states/StateLogging.h"

#include <algorithm>

namespace Corvella::States {

using Logging::LogLevel;

// What the context's resources release: kept apart from the machine object, which may be gone by then.
struct StateMachine::Shared {
    // Null once the context has released it; from then on CommandList throws.
    std::unique_ptr<std::vector<CommandPtr>> commands;
    // Made when a state is about to run and kept for the states after it, until an attempt is
    // cancelled or the context releases it.
    std::unique_ptr<CancellationTokenSource> currentStateCts;
};

namespace {

std::string Quoted(const CommandPtr& command) {
    return "`" + (command ? command->ToString() : std::string("null")) + "`";
}

} // namespace

StateMachine::StateMachine(std::shared_ptr<IInitializeContext> context, std::vector<CommandPtr> initialSequence,
                           CommandPtr idleState)
    : shared_(std::make_shared<Shared>()), idleState_(std::move(idleState)), context_(std::move(context)) {
    if (!context_) {
        throw ArgumentNullException("context");
    }
    factory_ = ServiceProviderExtensions::GetRequiredService<IStateFactory>(*context_);

    auto& pool = ListPool<CommandPtr>::Shared();
    shared_->commands = ListPool<CommandPtr>::Get(pool);
    // Registered before the sequence is checked, so the pooled list is returned with the context
    // even if a null command makes the constructor throw below.
    context_->Resources().Add([shared = shared_] {
        if (auto list = std::move(shared->commands)) {
            ListPool<CommandPtr>::Shared().Return(std::move(list));
        }
    });
    for (auto& command : initialSequence) {
        if (!command) {
            throw ArgumentNullException("initialSequence");
        }
        shared_->commands->push_back(std::move(command));
    }
    // The top is the back of the vector: the sequence A, B, C is stored as C, B, A, and A runs
    // first.
    std::reverse(shared_->commands->begin(), shared_->commands->end());

    // DisposeCommand skips the idle command because it is pushed again whenever the stack is
    // empty, so its disposal is tied to the context instead.
    if (auto disposable = std::dynamic_pointer_cast<IDisposable>(idleState_)) {
        context_->Resources().Add(std::move(disposable));
    }
    context_->Resources().Add([shared = shared_] {
        if (auto source = std::move(shared->currentStateCts)) {
            source->Dispose();
        }
    });
}

std::vector<CommandPtr>& StateMachine::CommandList() const {
    if (!shared_->commands) {
        throw ObjectDisposedException("StateMachine");
    }
    return *shared_->commands;
}

std::vector<CommandPtr> StateMachine::Stack() const {
    const auto& commands = CommandList();
    return std::vector<CommandPtr>(commands.rbegin(), commands.rend());
}

void StateMachine::Log(std::string_view text) const {
    StateLogging::Write(*context_->Logger(), LogLevel::Information, text);
}

std::string StateMachine::SequenceText() const {
    std::string text;
    const auto& commands = CommandList();
    for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
        if (it != commands.rbegin()) {
            text += " -> ";
        }
        text += (*it)->ToString();
    }
    return text;
}

Task<CommandPtr> StateMachine::Execute(std::shared_ptr<IStateContext> context, CancellationToken cancellationToken) {
    // The first state has no predecessor to wait for.
    Task<> previousStop = Task<>::CompletedTask();
    if (!CommandList().empty()) {
        Log("Initial sequence: " + SequenceText());
    }
    for (;;) {
        // Checked before each command, so a cancelled machine also stops between commands that run
        // no state.
        cancellationToken.ThrowIfCancellationRequested();
        auto& commands = CommandList();
        if (commands.empty()) {
            if (!idleState_) {
                Log("Exiting state machine with GoBack on empty stack");
                co_return Commands::GoBack();
            }
            commands.push_back(idleState_);
        }
        // A copy, not a reference: the stack changes while the command is being handled, and the
        // command must outlive its own removal.
        const CommandPtr current = commands.back();

        bool lazy = false;
        CommandPtr resolved;
        try {
            lazy = current->IsLazy(*context_, resolved);
        } catch (...) {
            context_->Logger()->LogError(std::current_exception(),
                                         "IsLazy {command} evaluation produces exception. Ignoring",
                                         current->ToString());
            // A failed evaluation is treated as lazy without a result, which drops the command
            // instead of ending the machine.
            lazy = true;
            resolved = nullptr;
        }
        if (lazy) {
            if (resolved) {
                // The result takes the same place and is examined from the start in the next
                // round, so it may itself be lazy or a sequence.
                Replace(current, resolved);
            } else {
                Remove(current);
            }
            continue;
        }

        std::vector<CommandPtr> sequence;
        if (current->IsGoToSequence(sequence)) {
            if (sequence.empty()) {
                Remove(current);
            } else {
                // For a sequence A, B, C, A takes the place of the current command, B goes below A
                // and C below B. They run in that order before whatever was further down.
                Replace(current, sequence[0]);
                for (std::size_t i = 1; i < sequence.size(); ++i) {
                    PushAfter(sequence[i - 1], sequence[i]);
                }
            }
            continue;
        }

        if (current->IsGoBack()) {
            Remove(current);
            continue;
        }

        StateConstructor constructor;
        if (!current->IsGoTo(constructor)) {
            CommandPtr exitCommand;
            if (current->IsExit(exitCommand)) {
                // Remove is used instead of clearing the list, so that the commands left on the
                // stack are logged and disposed, the exit command among them.
                while (!CommandList().empty()) {
                    Remove(CommandList().back());
                }
                Log("Exiting state machine with " + (exitCommand ? exitCommand->ToString() : std::string()));
                co_return exitCommand ? exitCommand : Commands::GoBack();
            }
            throw InvalidOperationException("Unknown command " + current->ToString());
        }

        Log("Current command: " + current->ToString());
        if (!shared_->currentStateCts) {
            shared_->currentStateCts = std::make_unique<CancellationTokenSource>(
                CancellationTokenSource::CreateLinkedTokenSource(cancellationToken));
        }
        const auto token = shared_->currentStateCts->Token();
        // This is only a warning: the state is still created and has to react to the token itself.
        if (token.IsCancellationRequested()) {
            StateLogging::Write(*context_->Logger(), LogLevel::Warning,
                                "Cancellation for " + current->ToString() + " is requested before execution.");
        }

        StepResult step;
        bool repeat = false;
        try {
            step = co_await ExecuteState(previousStop, constructor, token);
        } catch (const OperationCanceledException&) {
            // Outside cancellation ends the machine and leaves the stack as it is. Otherwise just
            // this attempt was cancelled, and the command stays on top to be run again.
            if (cancellationToken.IsCancellationRequested()) {
                throw;
            }
            repeat = true;
        }
        if (repeat) {
            Log("Cancelled " + current->ToString() + ". Will repeat later.");
            // The next attempt gets a fresh source: the cancelled one would end it at once, over and over.
            if (auto source = std::move(shared_->currentStateCts)) {
                source->Dispose();
            }
            continue;
        }

        previousStop = step.second;
        // The machine goes on without awaiting the stop here. Adding it to the machine's own
        // context lets whoever stops that context wait for it before disposal.
        context->AddStopAwaitable(previousStop);
        // The current command must still be on the stack at this point: if it was taken off while
        // its state ran, Remove or Replace throws and the machine ends with that error.
        const CommandPtr& next = step.first;
        if (!next || next->IsGoBack()) {
            Remove(current);
            // A returned go-back command is not put on the stack, so Remove won't dispose it and
            // it is done here.
            if (next && next != idleState_) {
                DisposeCommand(next);
            }
        } else {
            Replace(current, next);
        }
    }
}

// Errors of the state don't leave this method: they are logged and turned into a go-back, so the
// command below gets its turn. Cancellation is thrown on only if the token was cancelled; a state
// that cancels itself also ends as a go-back.
Task<StateMachine::StepResult> StateMachine::ExecuteState(Task<> previousStop, StateConstructor constructor,
                                                          CancellationToken token) {
    auto stateContext = StateContext::Create(constructor.Type() ? *constructor.Type() : typeid(IState), context_);
    std::shared_ptr<IState> state;
    std::exception_ptr failure;
    try {
        state = constructor.CreateState(*factory_, stateContext);
        if (!state) {
            throw InvalidOperationException("The constructor of " + constructor.ToString() + " returned no state.");
        }
        currentState_ = state;
        currentStateContext_ = stateContext;
    } catch (...) {
        failure = std::current_exception();
    }

    bool cancelled = false;
    CommandPtr next;
    if (!failure) {
        try {
            Task<> init = Task<>::CompletedTask();
            if (auto initializable = std::dynamic_pointer_cast<IAsyncInitializable>(state)) {
                // Started before the previous stop is awaited, so the two can overlap.
                init = initializable->InitializeAsync(token);
            }
            co_await WhenAll(previousStop, init);
            next = co_await state->Execute(stateContext, token);
        } catch (const OperationCanceledException&) {
            cancelled = true;
        } catch (...) {
            failure = std::current_exception();
        }
    }

    if (!failure && !cancelled) {
        // The stop is passed to the caller as a task. The current state is cleared right away,
        // even if its stop is still going on.
        auto stop = StateContextExtensions::StopTheStateAsync(stateContext, token);
        currentState_ = nullptr;
        currentStateContext_ = nullptr;
        co_return StepResult{std::move(next), std::move(stop)};
    }

    // After a failure or cancellation the context is disposed directly, without awaiting its stop
    // work.
    if (failure) {
        StateLogging::LogException(*stateContext, failure);
    }
    try {
        stateContext->Dispose();
    } catch (...) {
        // Logged on the machine's context, because the state's own has just been through disposal.
        StateLogging::LogException(*context_, std::current_exception());
    }
    currentState_ = nullptr;
    currentStateContext_ = nullptr;
    if (cancelled && token.IsCancellationRequested()) {
        throw OperationCanceledException(token);
    }
    co_return StepResult{Commands::GoBack(), Task<>::CompletedTask()};
}

std::ptrdiff_t StateMachine::LastIndexOf(const CommandPtr& command) const {
    const auto& commands = CommandList();
    // The search runs from the top down. The signed index lets an empty stack start at -1 and skip
    // the loop.
    for (auto i = static_cast<std::ptrdiff_t>(commands.size()) - 1; i >= 0; --i) {
        if (commands[static_cast<std::size_t>(i)] == command) {
            return i;
        }
    }
    return -1;
}

void StateMachine::DisposeCommand(const CommandPtr& command) const {
    if (command == idleState_) {
        return;
    }
    if (auto* disposable = dynamic_cast<IDisposable*>(command.get())) {
        disposable->Dispose();
    }
}

void StateMachine::Remove(const CommandPtr& command) {
    const auto index = LastIndexOf(command);
    if (index < 0) {
        throw InvalidOperationException("The command " + Quoted(command) + " not found to be deleted.");
    }
    const CommandPtr removed = command; // the argument may be the stack's own element
    auto& commands = CommandList();
    commands.erase(commands.begin() + index);
    Log("Removed " + Quoted(removed) + ".");
    if (LastIndexOf(removed) < 0) { // the same object may stand on the stack twice
        DisposeCommand(removed);
    }
}

void StateMachine::Replace(const CommandPtr& command, const CommandPtr& replacement) {
    const auto index = LastIndexOf(command);
    if (index < 0) {
        throw InvalidOperationException("The command " + Quoted(command) + " not found to be replaced with " +
                                        Quoted(replacement) + ".");
    }
    // The stack must hold no null, since Execute calls the top command without a check. The
    // constructor and PushAfter refuse null as well.
    if (!replacement) {
        throw ArgumentNullException("replacement");
    }
    const CommandPtr replaced = command;
    CommandList()[static_cast<std::size_t>(index)] = replacement;
    Log("Replaced " + Quoted(replaced) + " with " + Quoted(replacement) + ".");
    // A state may return its own command: it then replaces itself, is still found here and is not
    // disposed.
    if (LastIndexOf(replaced) < 0) {
        DisposeCommand(replaced);
    }
}

void StateMachine::PushAfter(const CommandPtr& placement, const CommandPtr& command) {
    const auto index = LastIndexOf(placement);
    if (index < 0) {
        throw InvalidOperationException("The command " + Quoted(placement) +
                                        " not found to be source of placement for " + Quoted(command) + ".");
    }
    if (!command) {
        throw ArgumentNullException("command");
    }
    auto& commands = CommandList();
    // Inserting at the placement's index moves the placement one up. With C at 0 and A on top at
    // 1, pushing B after A gives C, B, A.
    commands.insert(commands.begin() + index, command);
    Log("Inserted " + Quoted(command) + " to be executed after " + Quoted(placement) + ".");
}

} // namespace Corvella::States
