/*
 * Passes the name and skip flags to the base command and keeps only the class name and popup kind;
 * execution ignores its arguments and returns an empty routine.
 */
#include "story/PlaceholderCommand.h"

namespace Corvella::Story {

PlaceholderCommand::PlaceholderCommand(std::string className, std::string name, bool skippable, bool storySkippable,
                                       bool popupCommand)
    : BaseCommand(std::move(name), false, skippable, storySkippable), className_(std::move(className)),
      popupCommand_(popupCommand) {}

Engine::Routine PlaceholderCommand::OnExecute(const std::shared_ptr<NLangEnv>&, CommandArgs) {
    return {};
}

} // namespace Corvella::Story
