/*
 * Drives a list of commands from one coroutine, keeping the position, the flags and the current
 * command in the program object rather than in the coroutine. Commands and callers steer a run by
 * setting those flags while a command executes or is awaited, and the loop reads them at its next
 * decision. The position only moves forward, for jumps too. The loop returns after Finish, which
 * raises the event while the environment is still set and then lets go of it; a thrown exception
 * gets there through EndWithError, a missing label through an exit command and one more fetch.
 */
#include "story/NLangProgram.h"

#include "story/ExitCommand.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"

#include "player/profile/Player.h"

#include <array>
#include <exception>
#include <string_view>
#include <utility>

namespace Corvella::Story {

namespace {

// Owns a routine a command returned while the run loop drives it; destroys it with the loop's frame.
class NestedRoutine {
public:
    explicit NestedRoutine(Engine::Routine::Handle handle) : handle_(handle) {}
    // A copy would destroy the same coroutine handle a second time.
    NestedRoutine(const NestedRoutine&) = delete;
    NestedRoutine& operator=(const NestedRoutine&) = delete;
    ~NestedRoutine() {
        if (handle_) {
            handle_.destroy();
        }
    }
    Engine::Routine::Handle Get() const noexcept { return handle_; }

private:
    Engine::Routine::Handle handle_;
};

// The names of the commands that story skip does not count as something shown.
bool ShowsNothingUnderStorySkip(std::string_view name) {
    return name == "showall" || name == "hideall" || name == "showcurtains" || name == "hidecurtains" ||
           name == "exit" || name == "pinch";
}

} // namespace

// A null list becomes an empty one, so commands_ can be dereferenced without a test; such a run
// finishes at its first fetch.
NLangProgram::NLangProgram(NLangContext& context, std::shared_ptr<CommandList> commands)
    : context_(&context), commands_(commands ? std::move(commands) : std::make_shared<CommandList>()) {}

std::int32_t NLangProgram::CommandCount() const noexcept {
    return static_cast<std::int32_t>(commands_->size());
}

// RunLoop is static and takes the shared owner by value, so the coroutine frame keeps the program
// alive across its waits. shared_from_this throws when no shared owner exists.
Engine::Routine NLangProgram::Run(Engine::GameObject* sceneObject, std::shared_ptr<NLangEnv> env) {
    return RunLoop(shared_from_this(), sceneObject, std::move(env));
}

void NLangProgram::SetSkip() {
    context_->Logger().LogInformation("E:: SKIP IS ON");
    if (!isRunning_) {
        return;
    }
    skipMode_ = true;
    if (currentCommand_ && !currentCommand_->IsPopupCommand() && currentCommand_->Skippable()) {
        currentCommand_->SetCompleted();
    }
    // The link is weak: a callee that is gone or has finished is passed over. A running one hands
    // the skip on to its own callee in the same way.
    if (const auto callee = callee_.lock(); callee && callee->IsRunning()) {
        callee->SetSkip();
    }
}

void NLangProgram::StartCall(const std::shared_ptr<NLangProgram>& callee) {
    callee_ = callee;
    if (callee) {
        // Written directly because SetSkip ignores a program that is not running yet. RunLoop does
        // not clear the flag at its start, so it still holds when the callee begins.
        callee->skipMode_ = callee->skipMode_ || skipMode_;
    }
}

void NLangProgram::UnsetSkip() {
    context_->Logger().LogInformation("E:: SKIP IS OFF");
    if (isRunning_) {
        skipMode_ = false;
    }
}

void NLangProgram::RunNextCommentAsync() {
    setAsyncOnce_ = true;
    triggerAsync_ = true;
}

bool NLangProgram::HasNonSkippableCommands() const {
    for (const auto& command : *commands_) {
        if (command && !command->StorySkippable() && !ShowsNothingUnderStorySkip(command->Name())) {
            return true;
        }
    }
    return false;
}

void NLangProgram::Finish() {
    if (isFinished_) {
        return;
    }
    // A handler of the event may drop the last owner, and members are still used after it. Locking
    // the weak pointer gives null instead of throwing when there is no shared owner.
    const auto keepAlive = weak_from_this().lock();
    // Set before the event is raised, so a handler that calls Finish again returns at once.
    isFinished_ = true;
    finished_.Raise(*this, ProgramExecutionCompletedEventArgs{cancelExecution_});
    isRunning_ = false;
    if (environment_) {
        environment_->ClearVistara();
        environment_->SetApplication(nullptr);
    }
    environment_.reset();
}

std::shared_ptr<ICommand> NLangProgram::JumpTarget(ICommand& jump, const std::shared_ptr<NLangEnv>& env) {
    {
        // Binds the environment, so that a label held in a variable can be read; what it returns is not run.
        Engine::Routine ignored = jump.Execute(env, {});
    }
    labelSought_ = jump.Label();
    const CommandList& list = *commands_;
    const auto size = static_cast<std::int32_t>(list.size());
    while (pc_ < size && !cancelExecution_) {
        const auto& candidate = list[static_cast<std::size_t>(pc_++)];
        // A label that is the last command does not match, as nothing follows it to run. With a
        // jump at 2 and its label at 5, the command at 6 is returned and pc_ is left at 7.
        if (candidate->IsLabel() && pc_ < size && candidate->Label() == labelSought_) {
            return list[static_cast<std::size_t>(pc_++)];
        }
    }
    return nullptr;
}

void NLangProgram::EndWithExit(const std::shared_ptr<NLangEnv>& env) {
    context_->Logger().LogError("[SCRIPT ERROR] Label \"{Label}\" was not found (from save)", labelSought_);
    // Ends the run as the script's own exit would.
    const auto exit = std::make_shared<ExitCommand>();
    // The exit is made here and is not in the list, so it borrows the line of the jump.
    if (currentCommand_) {
        exit->SetLineNo(currentCommand_->LineNo());
    }
    Engine::Routine ignored = exit->Execute(env, {});
}

void NLangProgram::EndWithError(const std::exception_ptr& error, const ICommand& command) {
    context_->Logger().LogError(error, "[SCRIPT ERROR] {Script} line {Line}: the command {Command} failed: {Text}",
                                name_, command.LineNo(), command.Name(), command.LineText());
    // The story scene leaves story mode as it does for an exit (only for the program it runs now: a failing
    // function leaves the story that called it on screen).
    if (environment_) {
        if (INovelController* novel = environment_->Novel()) {
            novel->SoftExit(*this);
        }
    }
    // Set before Finish, which copies it into the event's arguments. SoftExit above also has to
    // come first, since Finish drops environment_.
    cancelExecution_ = true;
    Finish();
}

Engine::Routine NLangProgram::RunLoop(std::shared_ptr<NLangProgram> self, Engine::GameObject* sceneObject,
                                      std::shared_ptr<NLangEnv> env) {
    NLangProgram& program = *self;
    if (!env) {
        env = NLangEnv::Create(*program.context_, nullptr, sceneObject);
    }
    program.environment_ = env;
    env->SetApplication(self);
    const Tillora::Player* player = env->Player();
    program.storySkip_ = player && player->ShouldSkipStory();
    program.cancelExecution_ = false;
    program.isFinished_ = false;
    program.isRunning_ = true;
    env->SetSceneObject(sceneObject);
    program.labelSought_.clear();
    // Raised once the environment and flags are in place, so handlers see a running program.
    program.executionStarted_.Raise();

    std::array<std::shared_ptr<ICommand>, 1> following;
    for (;;) {
        // Fetch.
        const CommandList& list = *program.commands_;
        const auto size = static_cast<std::int32_t>(list.size());
        if (program.pc_ >= size || program.cancelExecution_) {
            program.Finish();
            co_return;
        }
        // pc_ now names the following command, which the dispatch below and JumpTarget rely on.
        // The local shared pointer keeps the command alive while the loop waits on it.
        std::shared_ptr<ICommand> command = list[static_cast<std::size_t>(program.pc_++)];
        program.currentCommand_ = command;
        if (program.pc_ < size) {
            command->SetNextCommand(list[static_cast<std::size_t>(program.pc_)].get());
        }
        std::exception_ptr error;
        if (command->IsGoto()) {
            std::shared_ptr<ICommand> target;
            try {
                target = program.JumpTarget(*command, env);
            } catch (...) {
                error = std::current_exception();
            }
            if (error) {
                program.EndWithError(error, *command);
                co_return;
            }
            if (!target) {
                program.EndWithExit(env);
                // The search left pc_ at the end of the list, or was stopped by a cancel, so the
                // next fetch finishes the run.
                continue;
            }
            command = std::move(target);
        }

        // Dispatch.
        if (program.storySkip_ && command->StorySkippable()) {
            // Dropped: neither executed nor run in skip mode.
        } else if (program.skipMode_ && command->Skippable()) {
            try {
                Engine::Routine ignored = command->ExecuteSkipMode(env, {});
            } catch (...) {
                error = std::current_exception();
            }
            if (error) {
                program.EndWithError(error, *command);
                co_return;
            }
        } else {
            following[0] = program.pc_ < size ? list[static_cast<std::size_t>(program.pc_)] : nullptr;
            Engine::Routine routine;
            try {
                routine = command->Execute(env, following);
            } catch (...) {
                error = std::current_exception();
            }
            // Emptied as soon as Execute returns, before its routine is driven, so the following
            // command is not held here across waits.
            following[0].reset();
            if (error) {
                program.EndWithError(error, *command);
                co_return;
            }
            if (routine.IsValid()) {
                // Drive the returned routine to its end inside this one, waiting its waits in turn.
                const NestedRoutine nested(routine.Release());
                for (;;) {
                    nested.Get().resume();
                    // Tested before done(), so that a routine that ended by throwing is not taken
                    // for one that completed normally.
                    if (auto& failure = nested.Get().promise().error) {
                        error = std::exchange(failure, nullptr);
                        break;
                    }
                    if (nested.Get().done()) {
                        break;
                    }
                    // The nested routine's wait is moved out and awaited by this coroutine, which
                    // resumes the nested one afterwards. A routine with two waits is resumed three
                    // times; one without waits costs no frame.
                    Engine::RoutineAwaitable wait{std::move(nested.Get().promise().wait)};
                    co_await wait;
                }
                if (error) {
                    program.EndWithError(error, *command);
                    co_return;
                }
            } else {
                Engine::NextFrame frame;
                co_await frame;
            }
            // Read after Execute, because the command just run may have set it: the async command
            // skips its own wait and delay too.
            if (!program.setAsyncOnce_) {
                if (command->WaitForCompletion() && !command->IsCompleted()) {
                    const ICommand* awaited = command.get();
                    Engine::WaitUntil completed([awaited] { return awaited->IsCompleted(); });
                    co_await completed;
                }
                // Read again because the flag may have been set during the completion wait. A zero
                // or negative delay is passed over.
                if (!program.setAsyncOnce_ && command->ExecDelay() > 0.0f) {
                    Engine::WaitForSeconds delay{command->ExecDelay()};
                    co_await delay;
                }
            }
        }

        // After.
        if (program.setAsyncOnce_) {
            // The async command sets both flags. Its own pass clears triggerAsync_, the next
            // command's pass clears setAsyncOnce_, and the one after that is awaited normally. A
            // command dropped by story skip or run in skip mode uses up its pass as well.
            if (program.triggerAsync_) {
                program.triggerAsync_ = false;
            } else {
                program.setAsyncOnce_ = false;
            }
        }
    }
}

} // namespace Corvella::Story
