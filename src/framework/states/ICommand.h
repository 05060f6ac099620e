#pragma once

// What a finished state tells its machine to do next. The machine asks the five questions in a fixed order
// (lazy, sequence, go back, go to, exit); each answers a flag and fills its output.

#include <memory>
#include <string>
#include <vector>

namespace Corvella {
class IServiceProvider;
}

namespace Corvella::States {

using Corvella::IServiceProvider;
class StateConstructor;

class ICommand {
public:
    virtual ~ICommand() = default;

    // Pop the current command.
    virtual bool IsGoBack() const = 0;
    // Run a new state; `constructor` is left empty when false.
    virtual bool IsGoTo(StateConstructor& constructor) const = 0;
    // Leave the machine; `command` is what the machine completes with (null when false).
    virtual bool IsExit(std::shared_ptr<ICommand>& command) const = 0;
    // Resolve me first; `command` is the resolved command, or null.
    virtual bool IsLazy(IServiceProvider& serviceProvider, std::shared_ptr<ICommand>& command) const = 0;
    // I stand for several commands; `commands` in run order.
    virtual bool IsGoToSequence(std::vector<std::shared_ptr<ICommand>>& commands) const = 0;

    // The text shown in the machine's log lines.
    virtual std::string ToString() const = 0;
};

using CommandPtr = std::shared_ptr<ICommand>;

} // namespace Corvella::States
