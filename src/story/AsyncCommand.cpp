/*
 * Starts the following command through the program and returns at once.
 */
#include "story/AsyncCommand.h"

#include "story/NLangEnv.h"
#include "story/NLangProgram.h"

namespace Corvella::Story {

AsyncCommand::AsyncCommand() : BaseCommand("async", false, true) {}

Engine::Routine AsyncCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    // Passed on before the next command starts, so that it already runs as non-skippable.
    if (!Skippable() && !args.empty() && args[0]) {
        args[0]->SetSkippable(false);
    }
    if (const auto program = env->Application()) {
        program->RunNextCommentAsync();
    }
    return {};
}

} // namespace Corvella::Story
