/*
 * Asks the story scene controller to load the named script, passing the command itself along, and
 * returns an empty routine.
 */
#include "story/LoadScriptCommand.h"

#include "story/NLangEnv.h"

namespace Corvella::Story {

LoadScriptCommand::LoadScriptCommand(std::string scriptName, bool cancelExecution)
    : BaseCommand("load", false, false), scriptName_(std::move(scriptName)), cancelExecution_(cancelExecution) {}

Engine::Routine LoadScriptCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs) {
    // Without a controller nothing is loaded.
    if (auto* novel = env->Novel()) {
        novel->LoadScript(scriptName_, scriptName_, cancelExecution_, shared_from_this());
    }
    return {};
}

} // namespace Corvella::Story
