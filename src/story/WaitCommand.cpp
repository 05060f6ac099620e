/*
 * Stores the delay in the base command's execDelay_; executing the command does no work itself.
 */
#include "story/WaitCommand.h"

namespace Corvella::Story {

WaitCommand::WaitCommand(float seconds) : BaseCommand("wait", false, true) {
    execDelay_ = seconds;
}

Engine::Routine WaitCommand::OnExecute(const std::shared_ptr<NLangEnv>&, CommandArgs) {
    return {};
}

} // namespace Corvella::Story
