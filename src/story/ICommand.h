#pragma once

// One command of a compiled story program. A command never blocks: Execute starts the work and returns at
// once (at most with a short routine for the run loop to drive to its end); work that outlives the call is
// handed to the service that does it, which calls SetCompleted when it ends (the command is its
// ICompletionAware). The run loop (NLangProgram) polls IsCompleted once per frame and waits ExecDelay
// seconds after commands that set one.

#include "framework/core/ICompletionAware.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Corvella::Story {

class NLangEnv;
class ICommand;

// The ordered commands of a program or of a function body. A function's programs share its list, so one
// command object serves every call.
using CommandList = std::vector<std::shared_ptr<ICommand>>;
// What Execute receives beside the environment: the command that follows in the list (null at the end) when
// the run loop executes a command normally; nothing for a jump or a command run in skip mode.
using CommandArgs = std::span<const std::shared_ptr<ICommand>>;

class ICommand : public ICompletionAware {
public:
    ~ICommand() override = default;

    virtual const std::string& Name() const = 0;
    // The jump or label name; empty for other commands.
    virtual std::string Label() const = 0;
    virtual bool Skippable() const = 0;
    virtual void SetSkippable(bool skippable) = 0;
    virtual bool StorySkippable() const = 0;
    virtual bool WaitForCompletion() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool IsLabel() const = 0;
    virtual bool IsGoto() const = 0;
    // Seconds the run loop waits after the command.
    virtual float ExecDelay() const = 0;
    // The script line of the statement, from 1.
    virtual std::int32_t LineNo() const = 0;
    virtual void SetLineNo(std::int32_t line) = 0;
    virtual const std::string& LineText() const = 0;
    virtual void SetLineText(std::string text) = 0;
    // The command that follows in the list; set by the run loop when it fetches this one. Both live in the
    // same list, which whoever runs them keeps.
    virtual ICommand* NextCommand() const = 0;
    virtual void SetNextCommand(ICommand* next) = 0;
    // A command that opens a popup and waits for it to close: turning skip mode on does not complete it.
    virtual bool IsPopupCommand() const = 0;
    // Starts the command; an invalid routine is none.
    virtual Engine::Routine Execute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) = 0;
    // Applies the command's skip form at once and leaves it completed; the run loop does not drive what it
    // returns.
    virtual Engine::Routine ExecuteSkipMode(const std::shared_ptr<NLangEnv>& env, CommandArgs args) = 0;
};

} // namespace Corvella::Story
