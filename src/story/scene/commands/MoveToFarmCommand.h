#pragma once

// Switches to a farm by name ("loadfarm"): the topmost popup that the back button may close is closed, and the
// switch starts (not awaited) unless that farm is already the player's current one.

#include "story/BaseCommand.h"
#include "story/scene/commands/StoryCommandServices.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class MoveToFarmCommand final : public BaseCommand {
public:
    MoveToFarmCommand(std::string farmName, std::shared_ptr<const StoryCommandServices> services);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string farmName_;
    std::shared_ptr<const StoryCommandServices> services_;
};

} // namespace Corvella::Story
