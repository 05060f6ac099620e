/*
 * Without a program in the environment nothing happens; without a novel controller the program
 * still ends.
 */
#include "story/ExitCommand.h"

#include "story/NLangEnv.h"
#include "story/NLangProgram.h"

namespace Corvella::Story {

ExitCommand::ExitCommand() : BaseCommand("exit", false, false) {}

Engine::Routine ExitCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs) {
    if (const auto program = env->Application()) {
        if (auto* novel = env->Novel()) {
            novel->SoftExit(*program);
        }
        // The cancel flag is already set when Finish runs.
        program->SetCancelExecution(true);
        program->Finish();
    }
    return {};
}

} // namespace Corvella::Story
