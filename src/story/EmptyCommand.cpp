/*
 * Carries only its name; the empty routine gives the run loop nothing to drive.
 */
#include "story/EmptyCommand.h"

namespace Corvella::Story {

EmptyCommand::EmptyCommand(std::string name) : BaseCommand(std::move(name), false, false) {}

Engine::Routine EmptyCommand::OnExecute(const std::shared_ptr<NLangEnv>&, CommandArgs) {
    return {};
}

} // namespace Corvella::Story
