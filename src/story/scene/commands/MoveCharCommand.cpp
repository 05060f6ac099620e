/*
 * Sends a character towards a stage position through the character controller, with the same
 * duration used for the movement and the script's wait.
 */
#include "story/scene/commands/MoveCharCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

MoveCharCommand::MoveCharCommand(std::string name, float x, float y, float duration)
    : BaseCommand("move", false, true, true), name_(std::move(name)), x_(x), y_(y), duration_(duration) {
    // Without this the script would go on while the character is still moving.
    execDelay_ = duration;
}

Engine::Routine MoveCharCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (INLCharacterController* characters = env->Characters()) {
        characters->MoveCharacter(name_, x_, y_, duration_);
    }
    return {};
}

} // namespace Corvella::Story
