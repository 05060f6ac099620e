/*
 * Answers the machine's questions for the two stateless commands and builds the pooled ones. Both
 * classes fill the output even when they answer false, so a variable the caller reuses holds
 * nothing from an earlier question.
 */
#include "framework/states/Commands.h"

namespace Corvella::States {

bool GoBackCommand::IsGoTo(StateConstructor& constructor) const {
    constructor = {};
    return false;
}
bool GoBackCommand::IsExit(CommandPtr& command) const {
    command = nullptr;
    return false;
}
bool GoBackCommand::IsLazy(IServiceProvider&, CommandPtr& command) const {
    command = nullptr;
    return false;
}
bool GoBackCommand::IsGoToSequence(std::vector<CommandPtr>& commands) const {
    commands.clear();
    return false;
}

bool ExitCommand::IsGoTo(StateConstructor& constructor) const {
    constructor = {};
    return false;
}
bool ExitCommand::IsExit(CommandPtr& command) const {
    // The parent receives GoBack, so leaving this machine also pops the command that ran it.
    command = Commands::GoBack();
    return true;
}
bool ExitCommand::IsLazy(IServiceProvider&, CommandPtr& command) const {
    command = nullptr;
    return false;
}
bool ExitCommand::IsGoToSequence(std::vector<CommandPtr>& commands) const {
    commands.clear();
    return false;
}

// The kind is set before the pointer is handed out, so callers never see this command as None.
CommandPtr Commands::GoTo(StateConstructor constructor) {
    auto command = Command::Create();
    command->SetGoTo(std::move(constructor));
    return command;
}

CommandPtr Commands::ExitTo(StateConstructor constructor) {
    auto command = Command::Create();
    command->SetExitTo(std::move(constructor));
    return command;
}

// Both live for the whole process.
const CommandPtr& Commands::GoBack() {
    // The shared pointer itself is never deleted, so the returned reference stays valid even
    // during static destruction.
    static const auto* instance = new CommandPtr(std::make_shared<GoBackCommand>());
    return *instance;
}

const CommandPtr& Commands::Exit() {
    static const auto* instance = new CommandPtr(std::make_shared<ExitCommand>());
    return *instance;
}

} // namespace Corvella::States
