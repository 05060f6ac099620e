#pragma once

// A compiled story program and its run loop. Run gives a routine for the engine's frame scheduler (the
// story scene controller starts it on its own scene object); each resume fetches the next command and:
// - drops it when the run's story skip is on (the player's setting, read when the run starts) and the
//   command is story-skippable;
// - runs its skip form at once when skip mode is on and it is skippable (no frame is spent on such
//   commands: consecutive ones run back to back);
// - otherwise executes it with the command that follows as its argument, drives the routine it returns to
//   its end (or waits one frame when it returns none), then waits until it is completed (tested once per
//   frame) when it waits for completion, then its ExecDelay seconds.
// The async command makes exactly one following command run without its completion wait and delay. A jump
// searches forward for its label and runs the command after it. A command that throws ends the run (logged
// with the script name and line; Finished reports Cancelled); a jump whose label is not found ends it the
// same way, through an exit.
//
// Main thread only. `Finished` is raised once per run; a finished program started again finishes at its
// first fetch, since the position is never reset.

#include "story/ICommand.h"

#include "framework/core/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Story {

class NLangContext;
class NLangEnv;
class NLangProgram;

struct ProgramExecutionCompletedEventArgs {
    // True when the run was stopped (an exit, a failed command, a stop request) rather than running out of
    // commands.
    bool Cancelled = false;
};

class NLangProgram : public std::enable_shared_from_this<NLangProgram> {
public:
    using FinishedEvent = Event<NLangProgram&, const ProgramExecutionCompletedEventArgs&>;

    // Made through std::make_shared (Run needs a shared owner).
    NLangProgram(NLangContext& context, std::shared_ptr<CommandList> commands);

    // The run routine; nothing happens until the caller starts it. Without an environment the run makes one
    // over the global environment for the scene object.
    Engine::Routine Run(Engine::GameObject* sceneObject, std::shared_ptr<NLangEnv> env);

    // Skip mode on: while running, a skippable command being awaited (not a popup command) is completed at
    // once.
    // (A function call this program runs is skipped with it.)
    void SetSkip();
    void UnsetSkip();
    bool IsSkipping() const noexcept { return skipMode_; }
    // A function call this program is about to run: it starts in this program's skip mode, and a skip of this
    // program from now on reaches it, so a skipped story does not stop at a line of a function it calls.
    void StartCall(const std::shared_ptr<NLangProgram>& callee);
    // What the async command does: the next command is not awaited.
    void RunNextCommentAsync();
    // Whether story skip would still show something: a command that is not story-skippable and is none of
    // the curtains, whole-layer fades, exit and pinch commands.
    bool HasNonSkippableCommands() const;
    std::int32_t CommandCount() const noexcept;
    // Ends the run: raises Finished once (Cancelled = CancelExecution), then drops the environment's farm
    // scene link and program.
    void Finish();

    Event<>& ExecutionStartedEvent() noexcept { return executionStarted_; }
    FinishedEvent& Finished() noexcept { return finished_; }

    bool CancelExecution() const noexcept { return cancelExecution_; }
    // A stop request: the run ends at its next fetch.
    void SetCancelExecution(bool cancel) noexcept { cancelExecution_ = cancel; }
    const std::string& Name() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool IsRunning() const noexcept { return isRunning_; }
    bool IsFinished() const noexcept { return isFinished_; }
    const std::shared_ptr<CommandList>& Commands() const noexcept { return commands_; }
    // The command fetched last (for a jump, the jump itself).
    const std::shared_ptr<ICommand>& CurrentCommand() const noexcept { return currentCommand_; }
    // The environment of the run; null outside a run.
    const std::shared_ptr<NLangEnv>& Environment() const noexcept { return environment_; }
    // The label the last jump looked for.
    const std::string& LabelSought() const noexcept { return labelSought_; }

private:
    static Engine::Routine RunLoop(std::shared_ptr<NLangProgram> self, Engine::GameObject* sceneObject,
                                   std::shared_ptr<NLangEnv> env);
    // The command a jump leads to; null when its label is not found.
    std::shared_ptr<ICommand> JumpTarget(ICommand& jump, const std::shared_ptr<NLangEnv>& env);
    void EndWithExit(const std::shared_ptr<NLangEnv>& env);
    void EndWithError(const std::exception_ptr& error, const ICommand& command);

    NLangContext* context_;
    std::shared_ptr<CommandList> commands_;
    std::int32_t pc_ = 0;
    std::shared_ptr<ICommand> currentCommand_;
    std::shared_ptr<NLangEnv> environment_;
    bool cancelExecution_ = false;
    Event<> executionStarted_;
    FinishedEvent finished_;
    bool isFinished_ = false;
    bool isRunning_ = false;
    std::string name_ = "program";
    bool setAsyncOnce_ = false;
    bool triggerAsync_ = false;
    bool skipMode_ = false;
    bool storySkip_ = false;
    std::weak_ptr<NLangProgram> callee_;
    std::string labelSought_;
};

} // namespace Corvella::Story
