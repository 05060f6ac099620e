/*
 * Clears skip mode on the environment's program, if it has one, and returns an empty routine with
 * nothing to wait for.
 */
#include "story/StopSkipCommand.h"

#include "story/NLangEnv.h"
#include "story/NLangProgram.h"

namespace Corvella::Story {

StopSkipCommand::StopSkipCommand() : BaseCommand("stopskip", false, false) {}

Engine::Routine StopSkipCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs) {
    if (const auto program = env->Application()) {
        program->UnsetSkip();
    }
    return {};
}

} // namespace Corvella::Story
