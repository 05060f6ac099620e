/*
 * Normal execution and skip mode both go through one helper, so the two cannot drift apart in what
 * they do to the stage.
 */
#include "story/scene/commands/RemoveCharacterCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

RemoveCharacterCommand::RemoveCharacterCommand(std::string name)
    : BaseCommand("remove", false, true, true), name_(std::move(name)) {}

// A missing character controller makes this a no-op; env is a reference, so both callers need a
// non-null environment.
void RemoveCharacterCommand::Remove(NLangEnv& env) const {
    if (INLCharacterController* characters = env.Characters()) {
        characters->RemoveCharacter(name_, false);
    }
}

Engine::Routine RemoveCharacterCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    Remove(*env);
    return {};
}

Engine::Routine RemoveCharacterCommand::OnExecuteSkipMode(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)env;
    (void)args;
    Remove(*env);
    return {};
}

} // namespace Corvella::Story
