#pragma once

// Making commands, and the two shared commands.
//
//   co_return Commands::GoTo<WaitPlacementsIdleState>(WaitPlacementsIdleState::Args{});
//   co_return Commands::GoBack();

#include "framework/states/Command.h"

#include <functional>
#include <memory>
#include <optional>

namespace Corvella::States {

// Pops the current command. Text "GoBack". One shared instance, never disposed.
class GoBackCommand final : public ICommand {
public:
    bool IsGoBack() const override { return true; }
    bool IsGoTo(StateConstructor& constructor) const override;
    bool IsExit(CommandPtr& command) const override;
    bool IsLazy(IServiceProvider& serviceProvider, CommandPtr& command) const override;
    bool IsGoToSequence(std::vector<CommandPtr>& commands) const override;
    std::string ToString() const override { return "GoBack"; }
};

// Leaves the machine, which then completes with the shared GoBack command. Text "Exit". One shared instance.
class ExitCommand final : public ICommand {
public:
    bool IsGoBack() const override { return false; }
    bool IsGoTo(StateConstructor& constructor) const override;
    bool IsExit(CommandPtr& command) const override;
    bool IsLazy(IServiceProvider& serviceProvider, CommandPtr& command) const override;
    bool IsGoToSequence(std::vector<CommandPtr>& commands) const override;
    std::string ToString() const override { return "Exit"; }
};

struct Commands {
    // A pooled command of kind GoTo.
    static CommandPtr GoTo(StateConstructor constructor);

    template <typename TState, typename TStateInData> static CommandPtr GoTo(TStateInData inData) {
        return GoTo(StateConstructor::Create<TState, TStateInData>(std::move(inData)));
    }

    // A pooled command of kind Lazy: resolving it calls lazyCommand(arguments, serviceProvider) (null when
    // lazyCommand is empty). `method` names it in the logs (see LazyCommandConstructor).
    template <typename TArguments>
    static CommandPtr GoTo(std::function<CommandPtr(const TArguments&, IServiceProvider&)> lazyCommand,
                           TArguments arguments, const std::optional<LazyMethod>& method = std::nullopt) {
        LazyCommandConstructor::Callback callback;
        if (lazyCommand) {
            callback = [lazyCommand = std::move(lazyCommand), arguments = std::move(arguments)](
                           IServiceProvider& serviceProvider) { return lazyCommand(arguments, serviceProvider); };
        }
        auto command = Command::Create();
        command->SetLazy(LazyCommandConstructor(std::move(callback), method));
        return command;
    }

    // A pooled command of kind ExitTo: leaves the machine, whose parent then goes to that state.
    static CommandPtr ExitTo(StateConstructor constructor);

    template <typename TState, typename TStateInData> static CommandPtr ExitTo(TStateInData inData) {
        return ExitTo(StateConstructor::Create<TState, TStateInData>(std::move(inData)));
    }

    static const CommandPtr& GoBack();
    static const CommandPtr& Exit();
};

} // namespace Corvella::States
