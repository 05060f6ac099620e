/*
 * Writes the stored flag to the first command passed in; with no arguments or a null first one,
 * nothing changes.
 */
#include "story/NoSkipCommand.h"

namespace Corvella::Story {

NoSkipCommand::NoSkipCommand(bool skippable) : BaseCommand("noskip", false, false), nextSkippable_(skippable) {}

Engine::Routine NoSkipCommand::OnExecute(const std::shared_ptr<NLangEnv>&, CommandArgs args) {
    if (!args.empty() && args[0]) {
        args[0]->SetSkippable(nextSkippable_);
    }
    return {};
}

} // namespace Corvella::Story
