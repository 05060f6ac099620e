#pragma once

// Sets the player's last level won ("setlevel"), and the lobby's play button shows the new level.

#include "story/BaseCommand.h"
#include "story/scene/commands/StoryCommandServices.h"
#include <cstdint>

#include <memory>
#include <string>

namespace Corvella::Story {

class SetLevelCommand final : public BaseCommand {
public:
    SetLevelCommand(std::int32_t level, std::shared_ptr<const StoryCommandServices> services);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::int32_t level_;
    std::shared_ptr<const StoryCommandServices> services_;
};

} // namespace Corvella::Story
