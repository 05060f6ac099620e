/*
 * Returns an empty routine; the true passed to the base makes it skippable.
 */
#include "story/FakeCommand.h"

namespace Corvella::Story {

FakeCommand::FakeCommand() : BaseCommand("fake", false, true) {}

Engine::Routine FakeCommand::OnExecute(const std::shared_ptr<NLangEnv>&, CommandArgs) {
    return {};
}

} // namespace Corvella::Story
