#pragma once

// Skips the first-run tutorial ("st"): the local save is replaced by the built-in tutorial-free one and the game
// starts again.

#include "story/BaseCommand.h"
#include "story/scene/commands/StoryCommandServices.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class SkipInitialTutorialCommand final : public BaseCommand {
public:
    SkipInitialTutorialCommand(std::string name, std::shared_ptr<const StoryCommandServices> services);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string name_;
    std::shared_ptr<const StoryCommandServices> services_;
};

} // namespace Corvella::Story
