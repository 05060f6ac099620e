#pragma once

// "call name a b": runs the declared function with the arguments bound to its parameters in an environment
// of its own. Execute gives the function's run routine, which the run loop drives to its end before it goes
// on; a name that is not declared logs "No such function <name>" and the script goes on. Calls nest at most
// MaxDepth deep (a function that calls itself without end): a deeper call fails, which ends the program that
// made it, and every later call of the same run fails at once (a function calling itself twice would otherwise
// run 2^MaxDepth calls).

#include "story/BaseCommand.h"

#include <array>
#include <optional>

namespace Corvella::Story {

class CallFunctionCommand final : public BaseCommand {
public:
    static constexpr std::size_t MaxArguments = 5;
    static constexpr std::size_t MaxDepth = 64;
    using Arguments = std::array<std::optional<std::string>, MaxArguments>;

    CallFunctionCommand(std::string name, Arguments arguments);

    const std::string& FunctionName() const noexcept { return name_; }
    const Arguments& FunctionArguments() const noexcept { return arguments_; }

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string name_;
    Arguments arguments_;
};

} // namespace Corvella::Story
