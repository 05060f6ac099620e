#pragma once

// Starts an in-level tutorial on the farm while the player still needs it ("ingametutorial"); the tutorial
// completes the command when it ends. A tutorial that is not required or does not start, a missing tutorial
// controller and a missing farm scene do not hold the script.

#include "story/BaseCommand.h"
#include "story/scene/commands/StoryCommandServices.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class RunInGameTutorialCommand final : public BaseCommand {
public:
    RunInGameTutorialCommand(std::string tutorial, std::shared_ptr<const StoryCommandServices> services);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string tutorial_;
    std::shared_ptr<const StoryCommandServices> services_;
};

} // namespace Corvella::Story
