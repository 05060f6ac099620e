/*
 * Accepts a scene statement and returns at once; the name is stored, but execution reads neither
 * it nor the environment, so repeating it is harmless.
 */
#include "story/scene/commands/LoadSceneCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

LoadSceneCommand::LoadSceneCommand(std::string scene)
    : BaseCommand("scene", false, false, false), scene_(std::move(scene)) {}

Engine::Routine LoadSceneCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    (void)env;
    return {};
}

} // namespace Corvella::Story
