/*
 * Asks the character controller to change a character's drawing order; without a controller
 * nothing happens.
 */
#include "story/scene/commands/MoveCharacterZCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

MoveCharacterZCommand::MoveCharacterZCommand(std::string name, bool front)
    : BaseCommand("movecharz", false, true, true), name_(std::move(name)), front_(front) {}

Engine::Routine MoveCharacterZCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (INLCharacterController* characters = env->Characters()) {
        // True means in front, false behind. There is no duration, and no delay is set for it.
        characters->MoveCharacterZ(name_, front_);
    }
    return {};
}

} // namespace Corvella::Story
